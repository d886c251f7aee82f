// The settings file: round trip of every section, unknown sections and keys kept, broken
// files, bad values refused one key at a time, and the atomic write.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/settings/UserSettings.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;
using engine::UserSettings;

constexpr std::string_view kDifficulties[] = {"easy", "normal", "hard"};

// Defaults with the sections a game registers: one sharing its name with the engine's "ui",
// and one of its own.
UserSettings WithGameSection() {
    UserSettings defaults;
    defaults.gameSections = {
        {"ui",
         {{{.key = "cameraShake"}, true}, {{.key = "damageFlash", .low = 0, .high = 1}, 1.0f}}},
        {"game", {{{.key = "difficulty", .choices = kDifficulties}, std::string("normal")}}},
    };
    return defaults;
}

// Runs UserSettings::Load and Save on a real file in a folder of its own for each test. Load
// replaces each value it cannot use by its default and logs an error for it, so comparing whole
// UserSettings values shows that nothing else changed. Save merges into the JSON already in the
// file, so content that should survive has to be written before it is called. Read parses the raw
// file, which shows keys that UserSettings has no field for.
class UserSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::path(::testing::TempDir()) /
                 ("nightfall_settings_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clearing the folder first matters because Save takes over content from an existing file,
        // so leftovers of an aborted run could change a result.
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
        // Throws on text that is not valid JSON, which fails the test, so it fits only after a
        // Save that succeeded.
        return nlohmann::json::parse(text.str());
    }

    fs::path folder;
    fs::path file;
};

TEST_F(UserSettingsTest, EverySectionRoundTripsAndUnknownContentIsKept) {
    Write(R"({"profile": {"name": "ann"}, "audio": {"masterVolume": 0.3, "reverb": true},
              "controls": {"keys": {"Teleport": ["T"]}}})");
    UserSettings s = UserSettings::Load(file, WithGameSection());
    s.window.width = 1600;
    s.window.fullscreen = true;
    s.window.maxFps = 144;
    s.audio.effectsVolume = 0.25f;
    s.controls.keys.insert(s.controls.keys.begin(), {"Fire", {"G"}});  // the file sorts them
    s.controls.deadZone = 0.35f;
    s.controls.stickSize = 1.25f;
    s.controls.stickOpacity = 0.5f;
    s.ui.scale = 1.5f;
    ASSERT_TRUE(s.SetGameValue("ui", "cameraShake", false));
    EXPECT_FALSE(s.SetGameValue("ui", "teleport", true)) << "no game section holds it";
    EXPECT_FALSE(s.SetGameValue("ui", "cameraShake", 1.0f)) << "a flag, not a number";
    ASSERT_TRUE(s.SetGameValue("ui", "damageFlash", 0.25f));
    s.ui.language = "zh";
    s.graphics.shadows = engine::ShadowQuality::Low;
    ASSERT_TRUE(s.SetGameValue("game", "difficulty", std::string("easy")));
    ASSERT_TRUE(s.Save(file));
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
    EXPECT_EQ(UserSettings::Load(file, WithGameSection()), s);

    const auto saved = Read();
    EXPECT_EQ(saved["profile"]["name"], "ann") << "an unknown section";
    EXPECT_EQ(saved["audio"]["reverb"], true) << "an unknown key";
    EXPECT_EQ(saved["controls"]["keys"]["Teleport"][0], "T") << "an action the game lacks";
    EXPECT_FLOAT_EQ(saved["audio"]["masterVolume"].get<float>(), 0.3f);
    EXPECT_EQ(saved["graphics"]["shadows"], "low");
    EXPECT_EQ(saved["game"]["difficulty"], "easy");
    EXPECT_EQ(saved["ui"]["cameraShake"], false) << "the game's key beside the engine's";
    EXPECT_FLOAT_EQ(saved["ui"]["damageFlash"].get<float>(), 0.25f);
    EXPECT_FLOAT_EQ(saved["ui"]["scale"].get<float>(), 1.5f);
    EXPECT_EQ(UserSettings::Load(file).GameValue("ui", "cameraShake", true), true)
        << "unregistered, the key is only kept";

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
    // The last text is well formed, but 1e999 does not fit a double and the parser rejects it.
    // That makes the whole file broken, even though the number sits in a section the settings do
    // not use.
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
    // The broken text names a width of 1600, but nothing is salvaged from it: the new file holds
    // just what s had.
    EXPECT_EQ(UserSettings::Load(file), s);
    std::ifstream aside(folder / "settings.json.bad", std::ios::binary);
    std::ostringstream kept;
    kept << aside.rdbuf();
    // The copy must match byte for byte, so the name in it can still be recovered by hand.
    EXPECT_EQ(kept.str(), broken);
}

// Each broken file saved over is kept under its own name; past the last name the newest
// replaces the last copy, and the line says so.
TEST_F(UserSettingsTest, EveryBrokenFileSavedOverIsKeptAside) {
    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const int copies = engine::AtomicFile::kAsideCopies;
    for (int n = 0; n < copies + 2; ++n) {
        Write("broken " + std::to_string(n));
        engine::LogCapture log;
        ASSERT_TRUE(UserSettings{}.Save(file));
        ASSERT_EQ(log.errors.size(), 1u);
        const std::string name =
            "settings.json.bad" + (n == 0 ? "" : "." + std::to_string(std::min(n, copies - 1)));
        EXPECT_NE(log.errors[0].find(name), std::string::npos) << log.errors[0];
        EXPECT_EQ(log.errors[0].find("replacing") != std::string::npos, n >= copies)
            << log.errors[0];
    }
    EXPECT_EQ(read(folder / "settings.json.bad"), "broken 0");
    for (int n = 1; n < copies - 1; ++n) {
        EXPECT_EQ(read(folder / ("settings.json.bad." + std::to_string(n))),
                  "broken " + std::to_string(n));
    }
    EXPECT_EQ(read(folder / ("settings.json.bad." + std::to_string(copies - 1))),
              "broken " + std::to_string(copies + 1));
}

// A settings file that is a symbolic link stays one: saving writes the file it names, a
// broken target is kept aside beside the target, and a link to no file yet creates it.
TEST_F(UserSettingsTest, ALinkedFileIsWrittenThroughTheLink) {
    fs::create_directories(folder / "real");
    const fs::path target = folder / "real" / "mine.json";
    struct Case {
        const char* name;
        const char* target;  // nullptr: no target file yet
        bool keptAside;
    };
    const Case cases[] = {
        {"a good target", R"({"audio": {"masterVolume": 0.3}, "profile": 1})", false},
        {"a broken target", "{oops", true},
        {"no target yet", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        fs::remove(target);
        fs::remove(folder / "real" / "mine.json.bad");
        if (c.target != nullptr) {
            std::ofstream(target) << c.target;
        }
        fs::create_symlink(fs::path("real") / "mine.json", file);
        UserSettings s;
        s.audio.effectsVolume = 0.5f;
        ASSERT_TRUE(s.Save(file));
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(UserSettings::Load(target).audio.effectsVolume, 0.5f);
        EXPECT_EQ(fs::exists(folder / "real" / "mine.json.bad"), c.keptAside);
        EXPECT_FALSE(fs::exists(folder / "settings.json.bad"));
        EXPECT_FALSE(fs::exists(folder / "real" / "mine.json.tmp"));
    }
}

// Content nested past the kept depth is left out (one line when loading); the rest is read
// and kept, and saving stays small. Unknown content that would make the file too large is
// dropped on save with one line.
TEST_F(UserSettingsTest, DeepOrLargeUnknownContentIsBounded) {
    for (int levels : {5000, 65000}) {
        SCOPED_TRACE(levels);
        Write(R"({"audio": {"masterVolume": 0.3}, "profile": {"name": "ann", "deep": )" +
              std::string(levels, '[') + std::string(levels, ']') + "}}");
        engine::LogCapture log;
        UserSettings s = UserSettings::Load(file);
        EXPECT_FLOAT_EQ(s.audio.masterVolume, 0.3f);
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("settings.json: profile.deep: nested"), std::string::npos)
            << log.errors[0];
        s.audio.effectsVolume = 0.5f;
        ASSERT_TRUE(s.Save(file));
        EXPECT_LT(fs::file_size(file), 4096u);
        EXPECT_EQ(Read()["profile"]["name"], "ann");
        EXPECT_EQ(UserSettings::Load(file), s);
    }
    Write(R"({"profile": {"name": ")" + std::string(300 * 1024, 'a') + R"("}})");
    UserSettings s = UserSettings::Load(file);
    s.audio.effectsVolume = 0.5f;
    engine::LogCapture log;
    ASSERT_TRUE(s.Save(file));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(Read().contains("profile"));
    EXPECT_EQ(UserSettings::Load(file), s);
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
        {R"({"game": {"difficulty": "insane"}})", "game.difficulty"},
        {R"({"ui": {"damageFlash": 2}})", "ui.damageFlash"},
        {R"({"ui": {"damageFlash": "bright"}})", "ui.damageFlash"},
    };
    for (const Case& c : cases) {
        Write(c.json);
        engine::LogCapture log;
        EXPECT_EQ(UserSettings::Load(file, WithGameSection()), WithGameSection()) << c.json;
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
    // A failed save must not leave its temp file behind either.
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
}

}  // namespace
}  // namespace nftest
