/*
 * Turns registered CSV files into typed rows and answers lookups against them. The first
 * Instance() call runs Initialize() and LoadConfigs(), which parses a file, makes one row object
 * per data line with CopyRow(), lets it fill itself through Parser() and files the finished table
 * in m_configList under its genre. The getters resolve the genre through Table() and leave the
 * search to CSVFileData. LoadConfig() runs the same parse-and-fill loop for a row kind supplied by
 * the caller and touches no registry state.
 */
#include "foundation/ConfigManager.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "foundation/CSVProvider.h"
#include "foundation/SoundConfig.h"
#include "platform/core/Log.h"

namespace Quorvel {

std::unique_ptr<ConfigManager> ConfigManager::instance;

ConfigManager& ConfigManager::Instance(const engine::Resources& resources) {
    if (instance == nullptr) {
        instance = std::make_unique<ConfigManager>(ConstructionKey{});
        instance->Initialize(resources);
    }
    return *instance;
}

// Destroys the tables and their rows too, so references and row pointers obtained from lookups
// dangle afterwards.
void ConfigManager::ResetForTests() {
    instance.reset();
}

void ConfigManager::Initialize(const engine::Resources& resources) {
    ConfigSettings settings;
    // A new table needs an enumerator, a registration here and a case in CopyRow(); without the
    // case, loading throws at the file's first data line.
    settings.AddConfig(ENUM_CONFIG_SOUND, "sound.csv");
    LoadConfigs(resources, settings);
}

void ConfigManager::LoadConfigs(const engine::Resources& resources,
                                const ConfigSettings& configSettings) {
    engine::Log::Debug("ConfigManager loadConfigs !!!");
    for (const ConfigSettingItem& item : configSettings.m_settings) {
        engine::Log::Debug("load config : " + item.m_fileName + " \n");
        const std::optional<CSVDataTable> table =
            CSVProvider::ParserCsvWithFile(resources, item.m_fileName);
        CSVFileData data;
        if (!table) {
            engine::Log::Error("config file missing or empty: " + item.m_fileName + " !!!");
        } else {
            for (std::size_t index = 0; index < table->rows.size(); ++index) {
                std::unique_ptr<CSVRow> row = CopyRow(item.m_genre);
                if (row == nullptr) {
                    throw std::invalid_argument("no row kind for config genre " +
                                                std::to_string(item.m_genre));
                }
                row->Parser(table->rows[index], static_cast<int>(index));
                data.AddRow(std::move(row));
            }
        }
        // Filed only after its rows are filled, so a lookup of this genre from within Parser()
        // throws std::out_of_range, while tables registered earlier are already available. emplace
        // keeps an existing entry and reports false, which exposes a duplicate genre.
        if (!m_configList.emplace(item.m_genre, std::move(data)).second) {
            throw std::invalid_argument("config genre " + std::to_string(item.m_genre) +
                                        " registered twice");
        }
    }
}

std::unique_ptr<CSVRow> ConfigManager::CopyRow(EnumConfigGenre type) {
    switch (type) {
        case ENUM_CONFIG_SOUND:
            return std::make_unique<SoundConfig>();
        case ENUM_CONFIG_COUNT:
            break;
    }
    return nullptr;
}

CSVFileData ConfigManager::LoadConfig(const engine::Resources& resources,
                                      const std::string& strFilePath, const CSVRow& row) {
    CSVFileData data;
    const std::optional<CSVDataTable> table =
        CSVProvider::ParserCsvWithFile(resources, strFilePath);
    if (!table) {
        engine::Log::Error("config file missing or empty: " + strFilePath + " !!!");
        return data;
    }
    for (std::size_t index = 0; index < table->rows.size(); ++index) {
        std::unique_ptr<CSVRow> copy = row.copy();
        // Checked per data line, so a table without any returns empty and copy() is never called.
        if (copy == nullptr) {
            throw std::invalid_argument("LoadConfig: the row kind for " + strFilePath +
                                        " cannot be copied");
        }
        copy->Parser(table->rows[index], static_cast<int>(index));
        data.AddRow(std::move(copy));
    }
    return data;
}

const CSVFileData& ConfigManager::Table(EnumConfigGenre configType) const {
    const auto found = m_configList.find(configType);
    if (found == m_configList.end()) {
        throw std::out_of_range("config genre " + std::to_string(configType) +
                                " is not registered");
    }
    return found->second;
}

const CSVRow& ConfigManager::GetConfigByIndex(EnumConfigGenre configType, int index) const {
    return Table(configType).GetRowByIndex(index);
}

const CSVRow* ConfigManager::GetConfigByKey(EnumConfigGenre configType,
                                            std::int32_t keyCol1) const {
    return Table(configType).GetRowByKey(keyCol1);
}

// Both key forms share the row's one integer: keys 3 and 7 search for 3 * 65536 + 7 = 196615, the
// row GetConfigByKey() finds for 196615.
const CSVRow* ConfigManager::GetConfigByKey2(EnumConfigGenre configType, std::int32_t keyCol1,
                                             std::int32_t keyCol2) const {
    return Table(configType).GetRowByKey(CSVRow::CombineKeys(keyCol1, keyCol2));
}

const CSVRow* ConfigManager::GetConfigByName(EnumConfigGenre configType,
                                             std::string_view name) const {
    return Table(configType).GetRowByName(name);
}

std::int32_t ConfigManager::GetConfigTypeByName(EnumConfigGenre configType,
                                                std::string_view name) const {
    if (name.empty()) {
        return 0;
    }
    const CSVRow* row = Table(configType).GetRowByName(name);
    // A row that never had a key set also yields 0, so 0 alone does not prove the name is absent.
    return row == nullptr ? 0 : row->KeyValue();
}

std::int32_t ConfigManager::GetConfigCount(EnumConfigGenre configType) const {
    return Table(configType).GetRowCount();
}

}  // namespace Quorvel
