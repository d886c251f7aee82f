#pragma once
// The configuration registry: created and loaded on first access, then kept for the process.
// Answers lookups of typed rows by table and key. Every lookup of a table that is not
// registered throws std::out_of_range.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/CSVFileData.h"
#include "foundation/ConfigSettings.h"
#include "foundation/EnumConfigGenre.h"

namespace engine {
class Resources;
}

namespace Quorvel {

class ConfigManager {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

  public:
    // Only Instance() can name the key, so only it constructs the registry.
    explicit ConfigManager(ConstructionKey /*key*/) {}
    ConfigManager(const ConfigManager&) = delete;
    ConfigManager& operator=(const ConfigManager&) = delete;

    // The first access loads the registry's tables from `resources`; later ones return it
    // whatever they pass. Stores the new registry before loading it, so an access made while
    // loading gets the partly loaded one. A loading error reaches the caller and leaves that
    // registry in place.
    static ConfigManager& Instance(const engine::Resources& resources);

    // A table of copies of `row` (made with its copy()), one per data line of the file in
    // `resources`, not registered. Throws std::invalid_argument when `row` cannot be copied.
    static CSVFileData LoadConfig(const engine::Resources& resources,
                                  const std::string& strFilePath, const CSVRow& row);

    const CSVRow& GetConfigByIndex(EnumConfigGenre configType, int index) const;
    const CSVRow* GetConfigByKey(EnumConfigGenre configType, std::int32_t keyCol1) const;
    const CSVRow* GetConfigByKey2(EnumConfigGenre configType, std::int32_t keyCol1,
                                  std::int32_t keyCol2) const;
    const CSVRow* GetConfigByName(EnumConfigGenre configType, std::string_view name) const;
    // 0 for an empty name (without looking at the table) or when no row has that name.
    std::int32_t GetConfigTypeByName(EnumConfigGenre configType, std::string_view name) const;
    std::int32_t GetConfigCount(EnumConfigGenre configType) const;

    // Tests only: forgets the registry so that the next Instance() loads afresh.
    static void ResetForTests();

  private:
    void Initialize(const engine::Resources& resources);
    // A registered file without a table (missing or empty resource) logs an error line naming
    // it and is registered as an empty table.
    void LoadConfigs(const engine::Resources& resources, const ConfigSettings& configSettings);
    static std::unique_ptr<CSVRow> CopyRow(EnumConfigGenre type);
    const CSVFileData& Table(EnumConfigGenre configType) const;

    std::map<EnumConfigGenre, CSVFileData> m_configList;

    static std::unique_ptr<ConfigManager> instance;
};

}  // namespace Quorvel
