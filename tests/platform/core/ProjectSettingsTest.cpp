// Project settings: the crash-report application identifier is ten hexadecimal digits; the
// sticks' actions are input actions of the project; content of the wrong kind, the actions'
// names and keys, and the lists' lengths are refused with one line naming the file and the
// JSON path.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/ProjectSettings.h"
#include "platform/core/Resources.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;

// Writes small ProjectSettings.json files into a temporary folder, loads them through Resources
// and compares either the values read or the whole text of the exception. Each load starts from a
// new Resources and a new ProjectSettings, so nothing carries over from one content to the next.
// The process id in the folder names keeps test processes running side by side out of each other's
// files. The last test reads the game's own assets instead and is therefore tied to their content.
TEST(ProjectSettingsTest, TheCrashReportIdentifierMustBeTenHexadecimalDigits) {
    const fs::path dir =
        fs::temp_directory_path() / ("nightfall-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The id is pasted in as raw JSON, so the caller brings the quotes. That is how 1234567890 can
    // arrive as a number rather than a string.
    const auto load = [&](const std::string& id) {
        // The stream is a temporary: it is closed at the end of this statement, so the text is on
        // disk before Load opens the file.
        std::ofstream(dir / "ProjectSettings.json") << "{\"crashReportAppId\": " << id << "}";
        engine::Resources resources(dir);
        engine::ProjectSettings settings;
        settings.Load(resources);
        return settings.crashReportAppId();
    };
    // Both letter cases are accepted and kept as written.
    EXPECT_EQ(load("\"00ff00AB99\""), "00ff00AB99");
    // Nine digits, eleven digits, ten characters with a g among them, and ten digits given as a
    // JSON number.
    for (const char* bad : {"\"00ff00AB9\"", "\"00ff00AB99a\"", "\"00ff00AB9g\"", "1234567890"}) {
        SCOPED_TRACE(bad);
        try {
            load(bad);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(
                e.what(),
                "ProjectSettings.json: /crashReportAppId: expected ten hexadecimal digits");
        }
    }
    fs::remove_all(dir);
}

TEST(ProjectSettingsTest, TheSticksNameTheirActionsAndRefuseAnUnknownOne) {
    const fs::path dir =
        fs::temp_directory_path() / ("nightfall-sticks-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The two actions stay the same and only the sticks vary, so a stick's name can be looked up
    // in the same file: Go and Shoot exist, Jump does not.
    const auto load = [&](const std::string& sticks) {
        std::ofstream(dir / "ProjectSettings.json")
            << R"({"actions": [{"name": "Go", "keys": ["D"]}, {"name": "Shoot", "keys": ["F"]}],)"
            << R"( "sticks": )" << sticks << "}";
        engine::Resources resources(dir);
        engine::ProjectSettings settings;
        settings.Load(resources);
        // Returned by value, so the settings outlive the Resources they were read from.
        return settings;
    };
    const engine::ProjectSettings good =
        load(R"({"move": {"right": "Go"}, "aim": {"hold": "Shoot"}})");
    EXPECT_EQ(good.moveStickActions().right, "Go");
    EXPECT_EQ(good.moveStickActions().left, "") << "a direction left out follows no key";
    EXPECT_EQ(good.aimStickActions().hold, "Shoot");
    // The path goes as deep as the mistake: an unknown name is reported at its direction, a value
    // of the wrong kind at the place where the object was expected.
    const struct {
        const char* sticks;
        const char* error;
    } bad[] = {
        {R"({"move": {"up": "Jump"}})",
         R"(ProjectSettings.json: /sticks/move/up: unknown input action "Jump")"},
        {R"({"aim": ["Go"]})", "ProjectSettings.json: /sticks/aim: expected an object"},
        {R"(["Go"])", "ProjectSettings.json: /sticks: expected an object"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.sticks);
        try {
            load(c.sticks);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    fs::remove_all(dir);
}

// The file of a project folder of its own, read as the engine reads it at start.
class ProjectSettingsFileTest : public ::testing::Test {
  protected:
    // Runs after a failed assertion too. A test that never calls Refusal has made no folder, and
    // remove_all then does nothing.
    void TearDown() override { fs::remove_all(dir); }
    // The refusal's line; "" when the file is read.
    std::string Refusal(const std::string& text) {
        // An existing folder is no error and the stream truncates the file, so one test can call
        // Refusal many times.
        fs::create_directories(dir);
        std::ofstream(dir / "ProjectSettings.json") << text;
        engine::Resources resources(dir);
        engine::ProjectSettings settings;
        // Catches every standard exception, so one of an unexpected type shows up as a differing
        // line instead of ending the test.
        try {
            settings.Load(resources);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
    // The item brings its opening quote and the loop adds a number and the closing one:
    // List("tags", 2, "\"T") gives {"tags": ["T0", "T1"]}. The numbers keep the names distinct, so
    // only the length of the list can be at fault.
    static std::string List(const char* key, std::size_t count, const std::string& item) {
        std::string text = std::string("{\"") + key + "\": [";
        for (std::size_t i = 0; i < count; ++i) {
            text += (i == 0 ? "" : ", ") + item + std::to_string(i) + "\"";
        }
        return text + "]}";
    }

    fs::path dir = fs::temp_directory_path() / ("nightfall-project-" + std::to_string(::getpid()));
};

TEST_F(ProjectSettingsFileTest, BadContentIsRefusedWithTheFileAndThePath) {
    struct Case {
        std::string json;
        const char* line;
    };
    // Put first in the two cases about clashes, so the message has to point back to /actions/0.
    // The key clash is between "F" and "f", which means key names are compared without regard to
    // case.
    const std::string action = R"({"name": "Fire", "keys": ["F"]})";
    const Case cases[] = {
        {R"({"actions": "Fire"})", "/actions: expected an array"},
        {R"({"ignoreCollisions": 5})", "/ignoreCollisions: expected an array"},
        {R"({"ignoreCollisions": [["Default"]]})", "/ignoreCollisions/0: expected two layer names"},
        {R"({"ignoreCollisions": [["Default", "Nowhere"]]})", "/ignoreCollisions/0: unknown layer"},
        {R"({"axes": [{"name": "H", "gravity": "x"}]})", "/axes/0/gravity: expected a number"},
        {R"({"tags": ["A", 4]})", "/tags/1: expected a string"},
        {R"({"colour": 1})", "/colour: unknown field"},
        {R"({"tags": ["Hero"], "playerTag": "Player"})", "/playerTag: unknown tag \"Player\""},
        {R"({"actions": [{"keys": ["F"]}]})", "/actions/0/name: expected the action's name"},
        {R"({"actions": [{"name": "Fire", "keys": []}]})",
         "/actions/0/keys: expected from 1 to 8 key names"},
        {R"({"actions": [)" + action + ", " + action + "]}",
         "/actions/1/name: a second action named \"Fire\" (/actions/0)"},
        {R"({"actions": [)" + action + R"(, {"name": "Jump", "keys": ["Space", "f"]}]})",
         "/actions/1/keys/1: the key \"f\" is Fire's already (/actions/0)"},
        {List("tags", 2000, "\"T"), "/tags: more than 1024 tags (2000)"},
        {List("layers", 33, "\"L"), "/layers: more than 32 layers (33)"},
    };
    for (const Case& c : cases) {
        // Cut short because the generated lists run to thousands of characters.
        SCOPED_TRACE(c.json.substr(0, 80));
        // The table leaves out the file name, which is the same for each case and is put in front
        // here.
        EXPECT_EQ(Refusal(c.json), std::string("ProjectSettings.json: ") + c.line);
    }
    EXPECT_EQ(Refusal(List("tags", 1024, "\"T")), "") << "as many as the limit";
}

TEST_F(ProjectSettingsFileTest, TheGamesOwnFileIsRead) {
    engine::Resources resources(NIGHTFALL_ASSETS);
    engine::ProjectSettings settings;
    settings.Load(resources);
    // Count and positions follow the order in the file: index 12 is the last of the 13 actions, so
    // adding or moving one there means changing these lines.
    EXPECT_EQ(settings.actions().size(), 13u);
    EXPECT_EQ(settings.actions()[12].keys, (std::vector<std::string>{"Escape", "P"}));
    EXPECT_EQ(settings.axes()[1].positiveAction, "MoveUp");
    EXPECT_TRUE(settings.HasTag("VaultObject"));
    // Collisions are asked for by layer number, so the names are turned into numbers first.
    EXPECT_FALSE(
        settings.LayersCollide(settings.NameToLayer("Death"), settings.NameToLayer("Player")));
    EXPECT_EQ(settings.firstScene(), "InitScene");
    EXPECT_EQ(settings.playerTag(), "Player");
    // A settings object that has loaded nothing has an empty tag, so the "Player" above came from
    // the file.
    EXPECT_EQ(engine::ProjectSettings().playerTag(), "") << "the engine names no player";
}

}  // namespace
}  // namespace nftest
