// The settings file: round trip of every section, unknown sections and keys kept, broken
// files, bad values refused one key at a time, and the atomic write.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/settings/UserSettings.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;
using engine::UserSettings;

class UserSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("nightfall_settings_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "settings.json";
    }
    void TearDown() override { fs::remove_all(folder); }
    void Write(const std::string& text) {
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    nlohmann::json Read() {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }

    fs::path folder;
    fs::path file;
};

TEST_F(UserSettingsTest, EverySectionRoundTripsAndUnknownContentIsKept) {
    Write(R"({"profile": {"name": "ann"}, "audio": {"masterVolume": 0.3, "reverb": true},
              "controls": {"keys": {"Teleport": ["T"]}}})");
    UserSettings s = UserSettings::Load(file);
    s.window.width = 1600;
    s.window.fullscreen = true;
    s.window.maxFps = 144;
    s.audio.effectsVolume = 0.25f;
    s.controls.keys.insert(s.controls.keys.begin(), {"Fire", {"G"}});  // the file sorts them
    s.controls.deadZone = 0.35f;
    s.controls.stickSize = 1.25f;
    s.controls.stickOpacity = 0.5f;
    s.ui.scale = 1.5f;
    s.ui.cameraShake = false;
    s.ui.language = "zh";
    s.graphics.shadows = "low";
    ASSERT_TRUE(s.Save(file));
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
    EXPECT_EQ(UserSettings::Load(file), s);

    const auto saved = Read();
    EXPECT_EQ(saved["profile"]["name"], "ann") << "an unknown section";
    EXPECT_EQ(saved["audio"]["reverb"], true) << "an unknown key";
    EXPECT_EQ(saved["controls"]["keys"]["Teleport"][0], "T") << "an action the game lacks";
    EXPECT_FLOAT_EQ(saved["audio"]["masterVolume"].get<float>(), 0.3f);
    EXPECT_EQ(saved["graphics"]["shadows"], "low");

    // Without a chosen UI scale the file names none, so the display's DPI decides.
    s.ui.scale.reset();
    ASSERT_TRUE(s.Save(file));
    EXPECT_FALSE(Read()["ui"].contains("scale"));
}

TEST_F(UserSettingsTest, MissingOrBrokenFilesGiveTheDefaults) {
    {
        engine::LogCapture log;
        EXPECT_EQ(UserSettings::Load(folder / "none.json"), UserSettings{});
        EXPECT_TRUE(log.lines.empty()) << "a missing file is quiet";
    }
    for (const char* text :
         {R"({"window": {"width": 1600, "hei)", "", "[1, 2, 3]", R"({"profile": {"x": 1e999}})"}) {
        Write(text);
        engine::LogCapture log;
        EXPECT_EQ(UserSettings::Load(file), UserSettings{}) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
    }
    // Saving over a broken file moves it aside first (with one line), never destroying it.
    const std::string broken = R"({"window": {"width": 1600}, "profile": {"name": "ann"} oops)";
    Write(broken);
    UserSettings s;
    s.audio.masterVolume = 0.5f;
    {
        engine::LogCapture log;
        ASSERT_TRUE(s.Save(file));
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("settings.json.bad"), std::string::npos) << log.errors[0];
    }
    EXPECT_EQ(UserSettings::Load(file), s);
    std::ifstream aside(folder / "settings.json.bad", std::ios::binary);
    std::ostringstream kept;
    kept << aside.rdbuf();
    EXPECT_EQ(kept.str(), broken);
}

TEST_F(UserSettingsTest, ABadValueFallsBackAloneWithOneLineNamingItsKey) {
    struct Case {
        const char* json;
        const char* key;  // in the error line
    };
    const Case cases[] = {
        {R"({"window": {"width": 20}})", "window.width"},
        {R"({"window": {"fullscreen": "yes"}})", "window.fullscreen"},
        {R"({"window": {"maxFps": 1.5}})", "window.maxFps"},
        {R"({"audio": {"masterVolume": 1.2}})", "audio.masterVolume"},
        {R"({"audio": {"effectsVolume": "loud"}})", "audio.effectsVolume"},
        {R"({"controls": {"deadZone": 0.95}})", "controls.deadZone"},
        {R"({"controls": {"stickOpacity": -1}})", "controls.stickOpacity"},
        {R"({"controls": {"keys": {"Fire": ["Nope"]}}})", "controls.keys.Fire"},
        {R"({"controls": {"keys": {"Fire": 5}}})", "controls.keys.Fire"},
        {R"({"controls": {"keys": {"Fire": []}}})", "controls.keys.Fire"},
        {R"({"ui": {"scale": 3}})", "ui.scale"},
        {R"({"ui": {"cameraShake": 1}})", "ui.cameraShake"},
        {R"({"ui": {"language": "fr"}})", "ui.language"},
        {R"({"ui": 4})", "ui"},
        {R"({"graphics": {"shadows": "ultra"}})", "graphics.shadows"},
        {R"({"graphics": {"shadows": "High"}})", "graphics.shadows"},
        {R"({"graphics": {"shadows": false}})", "graphics.shadows"},
    };
    for (const Case& c : cases) {
        Write(c.json);
        engine::LogCapture log;
        EXPECT_EQ(UserSettings::Load(file), UserSettings{}) << c.json;
        ASSERT_EQ(log.errors.size(), 1u) << c.json;
        EXPECT_NE(log.errors[0].find("settings.json: " + std::string(c.key) + ":"),
                  std::string::npos)
            << log.errors[0];
        EXPECT_NE(log.errors[0].find("default"), std::string::npos) << log.errors[0];
    }

    // Two bad keys beside good ones: each gets its own line, the good ones are read.
    Write(R"({"audio": {"masterVolume": 7, "effectsVolume": 0.5},
              "controls": {"keys": {"Jump": "Q", "Fire": "??"}, "stickSize": 9}})");
    engine::LogCapture log;
    const UserSettings s = UserSettings::Load(file);
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_FLOAT_EQ(s.audio.masterVolume, 1.0f);
    EXPECT_FLOAT_EQ(s.audio.effectsVolume, 0.5f);
    ASSERT_EQ(s.controls.keys.size(), 1u);
    EXPECT_EQ(s.controls.keys[0], (engine::ActionBinding{"Jump", {"Q"}}));
}

TEST_F(UserSettingsTest, AnUnwritableFolderFailsWithOneLine) {
    // A folder where the file should be: neither the temp file nor the rename can succeed.
    fs::create_directories(folder / "settings.json" / "x");
    engine::LogCapture log;
    EXPECT_FALSE(UserSettings{}.Save(file));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
}

}  // namespace
}  // namespace nftest
