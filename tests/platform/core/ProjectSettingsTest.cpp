// Project settings: the crash-report application identifier is ten hexadecimal digits.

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

// A small settings file is written to a temporary folder and loaded through Resources and
// ProjectSettings, once per candidate identifier. The valid one must come back with its letter
// case kept, and each bad one must raise the same error text.
TEST(ProjectSettingsTest, TheCrashReportIdentifierMustBeTenHexadecimalDigits) {
    const fs::path dir =
        fs::temp_directory_path() / ("nightfall-settings-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const auto load = [&](const std::string& id) {
        // The identifier goes in verbatim, so callers supply the JSON quotes. The temporary stream
        // closes at the end of this statement, which puts the text on disk before Load reads it.
        std::ofstream(dir / "ProjectSettings.json") << "{\"crashReportAppId\": " << id << "}";
        engine::Resources resources(dir);
        engine::ProjectSettings settings;
        settings.Load(resources);
        return settings.crashReportAppId();
    };
    EXPECT_EQ(load("\"00ff00AB99\""), "00ff00AB99");
    // In turn: nine digits, eleven digits, a letter beyond f, and ten digits given as a number
    // instead of a string.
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

}  // namespace
}  // namespace nftest
