// The language tables are complete: both hold the same keys with the same placeholders, every
// key a scene, a template, the code or a setting's description names is in them, and the Chinese
// table keeps the design's own texts word for word.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
// GCC 12 with the sanitizers takes std::regex's own moves of std::function for reads of
// uninitialised memory; the warning is about the library, not this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/settings/Settings.h"
#include "platform/ui/Texts.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;
using Table = std::map<std::string, std::string, std::less<>>;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Table Load(const char* language) {
    Table table;
    std::string error;
    const fs::path file =
        fs::path(NIGHTFALL_ASSETS) / (engine::Texts::TablePath(language) + ".json");
    EXPECT_TRUE(engine::Texts::Parse(Slurp(file), table, error)) << file << ": " << error;
    return table;
}

std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> found;
    static const std::regex mark(R"(\{\d+\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark);
         it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// Every match of `pattern`'s first group in the files under `folder` with `extensions`.
std::set<std::string> KeysIn(const fs::path& folder, const std::set<std::string>& extensions,
                             const std::regex& pattern) {
    std::set<std::string> keys;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || extensions.count(entry.path().extension().string()) == 0) {
            continue;
        }
        const std::string text = Slurp(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
             it != std::sregex_iterator(); ++it) {
            keys.insert((*it)[1].str());
        }
    }
    return keys;
}

TEST(LanguageTablesTest, BothTablesHoldTheSameKeysAndPlaceholders) {
    const Table en = Load("en");
    const Table zh = Load("zh");
    ASSERT_FALSE(en.empty());
    for (const auto& [key, text] : en) {
        SCOPED_TRACE(key);
        const auto other = zh.find(key);
        ASSERT_NE(other, zh.end()) << "missing in zh.json";
        EXPECT_FALSE(text.empty());
        EXPECT_FALSE(other->second.empty());
        EXPECT_EQ(Placeholders(text), Placeholders(other->second));
    }
    for (const auto& [key, text] : zh) {
        EXPECT_TRUE(en.count(key) == 1) << key << " is missing in en.json";
    }
}

TEST(LanguageTablesTest, EveryKeyTheGameNamesIsInTheTables) {
    const Table en = Load("en");
    // Labels of scenes and templates.
    std::set<std::string> data =
        KeysIn(NIGHTFALL_ASSETS, {".json"}, std::regex(R"re("textKey":\s*"([^"]+)")re"));
    std::set<std::string> sections;
    for (const auto& [key, text] : en) {
        sections.insert(key.substr(0, key.find('.')));
    }
    std::string alternatives;
    for (const std::string& section : sections) {
        alternatives += (alternatives.empty() ? "" : "|") + section;
    }
    // Keys in the game's code: "section.name" literals (the engine names only its settings'
    // labels, gathered from their descriptions below).
    const std::regex literal("\"((?:" + alternatives + ")\\.[a-z_]+[a-z])\"");
    std::set<std::string> code;
    for (const auto& entry : fs::directory_iterator(NIGHTFALL_SOURCE)) {
        if (entry.is_directory() && entry.path().filename() != "platform") {
            code.merge(KeysIn(entry.path(), {".cpp", ".h"}, literal));
        }
    }
    // The shop's table names the keys of its cards' texts.
    std::istringstream shop(Slurp(fs::path(NIGHTFALL_ASSETS) / "config/csv/shop.csv"));
    std::string row;
    std::getline(shop, row);  // the header
    while (std::getline(shop, row)) {
        std::istringstream cells(row);
        std::string cell;
        for (int column = 0; std::getline(cells, cell, ','); ++column) {
            if (column >= 5) {  // Name, Text, Bought
                data.insert(cell);
            }
        }
    }
    // The difficulties' names in the best-run line.
    for (const char* difficulty : {"easy", "normal", "hard"}) {
        data.insert(std::string("difficulty.") + difficulty);
    }
    // The settings screen's rows: the labels, headers and offered choices the settings'
    // descriptions name, the engine's as well as the game's.
    TestEngine t;
    engine::UserSettings settings = engine::Settings::Of(*t).current();
    settings.ForEachField([&](std::string_view, const engine::SettingField& field, auto&) {
        if (field.label.empty()) {
            return;
        }
        data.insert(std::string(field.label));
        data.insert(std::string(field.group));
        for (std::size_t i = static_cast<std::size_t>(field.firstOffered); i < field.choices.size();
             ++i) {
            data.insert(std::string(field.choiceLabels) + std::string(field.choices[i]));
        }
    });
    EXPECT_GT(data.size(), 40u);
    EXPECT_GT(code.size(), 20u);
    std::erase_if(code, [](const std::string& key) { return key.ends_with(".json"); });  // files
    for (const std::set<std::string>* keys : {static_cast<const std::set<std::string>*>(&data),
                                              static_cast<const std::set<std::string>*>(&code)}) {
        for (const std::string& key : *keys) {
            EXPECT_EQ(en.count(key), 1u) << key;
        }
    }
}

TEST(LanguageTablesTest, TheChineseTableKeepsTheDesignsTexts) {
    const Table zh = Load("zh");
    const std::pair<const char*, const char*> design[] = {
        {"shop.not_enough_chips", "筹码不足，请您在战场中收集更多筹码！"},
        {"shop.rifle_equipped", "您已装备自动步枪，请前往战场杀敌！"},
        {"hud.wave", "WAVE {0}"},
        {"hud.go", "GO"},
        {"hud.infinity", "infinity"},
        {"hud.loading", "loading..."},
        {"hud.need_chips", "NEED 2 CHIPS!"},
    };
    for (const auto& [key, text] : design) {
        EXPECT_EQ(zh.at(key), text) << key;
    }
}

}  // namespace
}  // namespace nftest
