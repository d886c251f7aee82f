// The window settings file: round trip, missing and broken files, bad values, other sections
// kept, and the atomic write.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/render/WindowSettings.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;
using engine::WindowSettings;

// Runs WindowSettings::Load and Save against a real file in a temporary folder that the fixture
// makes for each test. Load falls back to defaults for what it cannot use and reports it in the
// log; Save returns whether the file was written. A LogCapture has to exist before the call whose
// lines a test counts.
class WindowSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests do not touch each other's file, and
        // clearing the folder first drops what an aborted run left.
        folder = fs::path(::testing::TempDir()) /
                 ("nightfall_settings_" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = folder / "settings.json";
    }
    void TearDown() override { fs::remove_all(folder); }
    void Write(const std::string& text) {
        // Opening for output truncates, so each call replaces the whole file, and the stream
        // closes on return, before Load reads it. Binary mode keeps the bytes as given.
        std::ofstream out(file, std::ios::binary);
        out << text;
    }
    std::string Read() {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder;
    fs::path file;
};

TEST_F(WindowSettingsTest, SavedSettingsLoadBack) {
    WindowSettings s;
    s.width = 1600;
    s.height = 900;
    s.fullscreen = true;
    s.vsync = false;
    s.maxFps = 144;
    s.pauseOnFocusLoss = false;
    ASSERT_TRUE(s.Save(file));
    EXPECT_EQ(WindowSettings::Load(file), s);
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
}

TEST_F(WindowSettingsTest, MissingFileGivesDefaultsQuietly) {
    engine::LogCapture log;
    EXPECT_EQ(WindowSettings::Load(folder / "none.json"), WindowSettings{});
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WindowSettingsTest, BrokenFilesGiveDefaultsWithOneLine) {
    // Besides text that does not parse, the list has valid JSON of the wrong shape: an array as
    // the root, and a window section that is a number.
    for (const char* text : {R"({"window": {"width": 1600, "hei)", "", "not json at all",
                             "[1, 2, 3]", R"({"window": 5})"}) {
        Write(text);
        // Made anew on each pass, so the count of one belongs to this text alone.
        engine::LogCapture log;
        EXPECT_EQ(WindowSettings::Load(file), WindowSettings{}) << text;
        ASSERT_EQ(log.errors.size(), 1u) << text;
        EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
        EXPECT_NE(log.errors[0].find("default"), std::string::npos) << log.errors[0];
    }
}

TEST_F(WindowSettingsTest, BadValuesFallBackOneByOne) {
    Write(R"({"window": {"width": 20, "height": 800, "fullscreen": "yes", "maxFps": 60}})");
    engine::LogCapture log;
    // Width 20 is refused for its value and "yes" for its type, while 800 and 60 are still read.
    // Both refused keys share one error line.
    const WindowSettings s = WindowSettings::Load(file);
    EXPECT_EQ(s.width, WindowSettings{}.width);
    EXPECT_EQ(s.height, 800);
    EXPECT_EQ(s.fullscreen, WindowSettings{}.fullscreen);
    EXPECT_EQ(s.maxFps, 60);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("width, fullscreen"), std::string::npos) << log.errors[0];
}

TEST_F(WindowSettingsTest, SavingKeepsOtherSectionsAndReplacesABrokenFile) {
    Write(R"({"audio": {"volume": 0.5}, "window": {"width": 800}})");
    WindowSettings s;
    s.width = 1024;
    // Save has to merge into the file: the volume stays 0.5 while width goes from 800 to 1024.
    ASSERT_TRUE(s.Save(file));
    const auto saved = nlohmann::json::parse(Read());
    EXPECT_EQ(saved["audio"]["volume"], 0.5);
    EXPECT_EQ(saved["window"]["width"], 1024);

    Write("{truncated");
    engine::LogCapture log;
    // Text that does not parse has no sections to keep, so Save replaces it, and neither Save nor
    // Load logs an error.
    ASSERT_TRUE(s.Save(file));
    EXPECT_EQ(WindowSettings::Load(file), s);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(WindowSettingsTest, AnUnwritableFolderFailsWithOneLine) {
    // A folder where the file should be: neither the temp file nor the rename can succeed.
    fs::create_directories(file);
    // The child keeps the folder from being empty, so it cannot be removed like an empty one to
    // make way for the file.
    fs::create_directories(folder / "settings.json" / "x");
    engine::LogCapture log;
    EXPECT_FALSE(WindowSettings{}.Save(file));
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_FALSE(fs::exists(folder / "settings.json.tmp"));
}

}  // namespace
}  // namespace nftest
