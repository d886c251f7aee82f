/*
 * Checks the process-wide configuration registry: the first Instance call loads the sound table
 * from the resources it is given, and later calls return the same registry whatever they pass.
 * Tests therefore make their own first access with a chosen fixture folder and only then use the
 * Sound helper, which passes resources that lead nowhere. Lookups by index, key, key pair and name
 * are covered, as are missing, empty and badly headed files. The last test uses LoadConfig
 * directly, which builds a table from a prototype row without touching the registry.
 */
#include "foundation/ConfigManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/SoundConfig.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "support/TestEngine.h"
#include "world/GameEnums.h"

namespace {

using Quorvel::ConfigManager;
using Quorvel::CSVDataRow;
using Quorvel::CSVRow;
using Quorvel::ENUM_CONFIG_COUNT;
using Quorvel::ENUM_CONFIG_SOUND;
using Quorvel::SoundConfig;

// The registry is loaded from the resources handed to its first access.
class ConfigManagerTest : public testing::Test {
  protected:
    // The registry outlives a single test, so it is cleared on both sides: before, so that the
    // test's own resources are the ones loaded, and after, so that nothing loaded here reaches
    // other tests.
    void SetUp() override { ConfigManager::ResetForTests(); }
    void TearDown() override { ConfigManager::ResetForTests(); }

    // Gives null both when the key is absent and when the row is not a SoundConfig. Call it only
    // after the test's own first access, or the registry would be loaded from the nonexistent
    // folder.
    static const SoundConfig* Sound(int key) {
        return dynamic_cast<const SoundConfig*>(
            ConfigManager::Instance(Unused()).GetConfigByKey(ENUM_CONFIG_SOUND, key));
    }
    // Resources for a later access, which loads nothing.
    static const engine::Resources& Unused() {
        static const engine::Resources nowhere("/nonexistent");
        return nowhere;
    }
};

TEST_F(ConfigManagerTest, ShippedSoundTableConfiguresTheWaveDawnAndShopSounds) {
    nftest::TestEngine engine;
    // The capture has to be in place before the first access, because the load lines are logged
    // during that call.
    engine::LogCapture log;
    const ConfigManager& config = ConfigManager::Instance(engine->resources());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"ConfigManager loadConfigs !!!",
                                                   "load config : config/csv/sound.csv \n"}));

    EXPECT_EQ(config.GetConfigCount(ENUM_CONFIG_SOUND), 5);
    struct Expected {
        sound_type type;
        const char* path;
    };
    for (const Expected& e : {Expected{sound_type_wave_begin, "sounds/wave_begin"},
                              Expected{sound_type_wave_countdown, "sounds/wave_countdown"},
                              Expected{sound_type_wave_go, "sounds/wave_go"},
                              Expected{sound_type_day_break, "sounds/day_break"},
                              Expected{sound_type_shop_open, "sounds/shop_open"}}) {
        const SoundConfig* sound = Sound(e.type);
        ASSERT_NE(sound, nullptr) << ToString(e.type);
        // The sound type is both a stored field and the row's key, so the two must agree.
        EXPECT_EQ(sound->m_nType, e.type);
        EXPECT_EQ(sound->KeyValue(), e.type);
        EXPECT_EQ(sound->m_strPath, e.path);
    }
    EXPECT_EQ(config.GetConfigByKey(ENUM_CONFIG_SOUND, 0), nullptr) << "sound_type has no 0";

    log.Clear();
    // The same address despite other resources shows that the argument is ignored once the
    // registry is loaded.
    EXPECT_EQ(&ConfigManager::Instance(Unused()), &config);
    EXPECT_TRUE(log.lines.empty()) << "loaded once, from the first access's resources";
}

TEST_F(ConfigManagerTest, LookupsByIndexKeyAndName) {
    // Rows: sounds/one 1, sounds/two 2, sounds/one_again 1, sounds/pair 65538, with blank lines
    // around them and the columns in another order plus a note column.
    nftest::TestEngine engine(1, nftest::Fixture("csv/registry"));
    const ConfigManager& config = ConfigManager::Instance(engine->resources());

    EXPECT_EQ(config.GetConfigCount(ENUM_CONFIG_SOUND), 4);
    EXPECT_EQ(Sound(2)->m_strPath, "sounds/two");
    EXPECT_EQ(Sound(1)->m_strPath, "sounds/one") << "the first of two rows with one id";
    // Index 2 is the third row. It repeats id 1, so a key lookup stops at the earlier row and only
    // the index reaches this one.
    EXPECT_EQ(
        dynamic_cast<const SoundConfig&>(config.GetConfigByIndex(ENUM_CONFIG_SOUND, 2)).m_strPath,
        "sounds/one_again");
    // Four rows make 0 to 3 the valid indexes. A bad index throws, while an unknown key gives
    // null.
    EXPECT_THROW(config.GetConfigByIndex(ENUM_CONFIG_SOUND, 4), std::out_of_range);

    // Two keys are combined into one id with the first in the upper 16 bits: 1 * 65536 + 2 =
    // 65538, the id of sounds/pair.
    const CSVRow* pair = config.GetConfigByKey2(ENUM_CONFIG_SOUND, 1, 2);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(dynamic_cast<const SoundConfig*>(pair)->m_strPath, "sounds/pair");

    // Sound rows carry no name key.
    EXPECT_EQ(config.GetConfigByName(ENUM_CONFIG_SOUND, "sounds/one"), nullptr);
    // An empty name must find nothing, even in a table whose rows never set a name key.
    EXPECT_EQ(config.GetConfigByName(ENUM_CONFIG_SOUND, ""), nullptr);
    EXPECT_EQ(config.GetConfigTypeByName(ENUM_CONFIG_SOUND, "sounds/one"), 0);

    // Only the sound table is registered; an empty name is answered without any table.
    EXPECT_THROW(config.GetConfigByKey(ENUM_CONFIG_COUNT, 1), std::out_of_range);
    EXPECT_THROW(config.GetConfigCount(ENUM_CONFIG_COUNT), std::out_of_range);
    EXPECT_EQ(config.GetConfigTypeByName(ENUM_CONFIG_COUNT, ""), 0);
}

TEST_F(ConfigManagerTest, MissingOrEmptyFileRegistersAnEmptyTable) {
    // The csv folder has no config/csv/sound.csv, and registry_empty has one without content.
    // SetUp runs once per test, so the reset inside the loop is what makes the second folder load.
    for (const char* root : {"csv", "csv/registry_empty"}) {
        ConfigManager::ResetForTests();
        nftest::TestEngine engine(1, nftest::Fixture(root));
        engine::LogCapture log;
        const ConfigManager& config = ConfigManager::Instance(engine->resources());
        EXPECT_EQ(
            log.errors,
            (std::vector<std::string>{"config file missing or empty: config/csv/sound.csv !!!"}))
            << root;
        // The table is registered although it has no rows, so count and lookup answer 0 and null
        // instead of throwing as they do for an unregistered type.
        EXPECT_EQ(config.GetConfigCount(ENUM_CONFIG_SOUND), 0);
        EXPECT_EQ(config.GetConfigByKey(ENUM_CONFIG_SOUND, 1), nullptr);
    }
}

TEST_F(ConfigManagerTest, MissingColumnStopsLoadingAndKeepsThePartlyLoadedRegistry) {
    // Its header line reads "SoundID, File": the second column is named " File".
    nftest::TestEngine engine(1, nftest::Fixture("csv/registry_bad_header"));
    engine::LogCapture log;
    // The exception leaves the very first access, yet the registry counts as loaded from then on.
    EXPECT_THROW(ConfigManager::Instance(engine->resources()), std::out_of_range);
    EXPECT_TRUE(log.Contains("GetStringValue: header not found=> File"));

    log.Clear();
    const ConfigManager& config = ConfigManager::Instance(engine->resources());
    EXPECT_FALSE(log.Contains("ConfigManager loadConfigs !!!")) << "never reloaded";
    // The sound table was never registered, so the lookup throws. A missing file, by contrast,
    // leaves an empty table that answers null.
    EXPECT_THROW(config.GetConfigByKey(ENUM_CONFIG_SOUND, 1), std::out_of_range);
}

// A row kind keyed by its line index and named by its file column.
class NamedRow : public CSVRow {
  public:
    // The row index counts data lines from 0 and leaves out blank ones, so sounds/one_again, the
    // third data row, gets key 2.
    void Parser(const CSVDataRow& rowData, int row) override {
        SetKey(row);
        SetKeyStr(rowData.GetStringValue("File"));
    }
    // A fresh row is enough, with no fields carried over, because Parser sets both keys
    // afterwards. Without this override the prototype could not be used, as the SoundConfig case
    // below shows.
    std::unique_ptr<CSVRow> copy() const override { return std::make_unique<NamedRow>(); }
};

TEST_F(ConfigManagerTest, LoadConfigCopiesThePrototypePerLine) {
    nftest::TestEngine engine(1, nftest::Fixture("csv/registry"));
    engine::LogCapture log;
    const Quorvel::CSVFileData data =
        ConfigManager::LoadConfig(engine->resources(), "config/csv/sound.csv", NamedRow());
    EXPECT_EQ(data.GetRowCount(), 4);
    ASSERT_NE(data.GetRowByName("sounds/one_again"), nullptr);
    EXPECT_EQ(data.GetRowByName("sounds/one_again")->KeyValue(), 2);
    // The stored rows must have the prototype's own type, not just the CSVRow base.
    EXPECT_NE(dynamic_cast<const NamedRow*>(&data.GetRowByIndex(0)), nullptr);
    EXPECT_FALSE(log.Contains("ConfigManager loadConfigs !!!")) << "not registered";

    // SoundConfig serves the registry but cannot act as a prototype here: its copy ends in the
    // base version, which logs the error and throws.
    EXPECT_THROW(
        ConfigManager::LoadConfig(engine->resources(), "config/csv/sound.csv", SoundConfig()),
        std::invalid_argument);
    EXPECT_TRUE(log.Contains("Error!!!!! can't call the base configitem copy.\n"));
}

}  // namespace
