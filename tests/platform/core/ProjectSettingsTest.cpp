// Project settings: the crash-report application identifier is ten hexadecimal digits; the
// sticks' actions are input actions of the project.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/core/ProjectSettings.h"
#include "platform/core/Resources.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;

TEST(ProjectSettingsTest, TheCrashReportIdentifierMustBeTenHexadecimalDigits) {
    const fs::path dir =
        fs::temp_directory_path() / ("nightfall-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto load = [&](const std::string& id) {
        std::ofstream(dir / "ProjectSettings.json") << "{\"crashReportAppId\": " << id << "}";
        engine::Resources resources(dir);
        engine::ProjectSettings settings;
        settings.Load(resources);
        return settings.crashReportAppId();
    };
    EXPECT_EQ(load("\"00ff00AB99\""), "00ff00AB99");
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
    const auto load = [&](const std::string& sticks) {
        std::ofstream(dir / "ProjectSettings.json")
            << R"({"actions": [{"name": "Go", "keys": ["D"]}, {"name": "Shoot", "keys": ["F"]}],)"
            << R"( "sticks": )" << sticks << "}";
        engine::Resources resources(dir);
        engine::ProjectSettings settings;
        settings.Load(resources);
        return settings;
    };
    const engine::ProjectSettings good =
        load(R"({"move": {"right": "Go"}, "aim": {"hold": "Shoot"}})");
    EXPECT_EQ(good.moveStickActions().right, "Go");
    EXPECT_EQ(good.moveStickActions().left, "") << "a direction left out follows no key";
    EXPECT_EQ(good.aimStickActions().hold, "Shoot");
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

}  // namespace
}  // namespace nftest
