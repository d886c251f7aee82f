// Where the program looks for its assets: the option, the environment, the build tree's
// marker and the installed layout, in that order, and one clear error when none holds them.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/app/AssetsFolder.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;
using engine::AssetsFolder;

// A prefix with bin/ and share/nightfall/assets, and a source tree's assets elsewhere.
class AssetsFolderTest : public ::testing::Test {
  protected:
    // Clears what an aborted run may have left, then creates all the folders. A test takes away
    // what it needs missing.
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(bin);
        fs::create_directories(installed);
        fs::create_directories(source);
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the marker is on disk before
    // Find reads it. The line break must not become part of the path.
    void WriteMarker(const fs::path& target) {
        std::ofstream(bin / AssetsFolder::kBuildTreeMarker) << target.string() << "\n";
    }

    // The process id keeps parallel runs apart. Members are initialised in order of declaration,
    // so root must stay ahead of the paths built from it.
    const fs::path root =
        fs::temp_directory_path() / ("nightfall-assets-folder-" + std::to_string(::getpid()));
    const fs::path bin = root / "usr" / "bin";
    const fs::path installed = root / "usr" / "share" / "nightfall" / "assets";
    const fs::path source = root / "src" / "assets";
};

TEST_F(AssetsFolderTest, TheOptionThenTheEnvironmentThenTheMarkerThenTheInstalledLayout) {
    WriteMarker(source);
    // The fixture creates neither of these two paths, so an explicit choice is returned as given.
    EXPECT_EQ(AssetsFolder::Find("/given", "/from-env", bin), "/given");
    EXPECT_EQ(AssetsFolder::Find("", "/from-env", bin), "/from-env");
    EXPECT_EQ(AssetsFolder::Find("", "", bin), source) << "an empty variable counts as unset";
    EXPECT_EQ(AssetsFolder::Find("", nullptr, bin), source);
    // Without the marker, the layout relative to bin is the last place left.
    fs::remove(bin / AssetsFolder::kBuildTreeMarker);
    EXPECT_EQ(AssetsFolder::Find("", nullptr, bin), installed);
}

// A marker counts only while the folder it names exists.
TEST_F(AssetsFolderTest, AMarkerNamingAMissingFolderFallsBackToTheInstalledLayout) {
    WriteMarker(root / "moved-away");
    EXPECT_EQ(AssetsFolder::Find("", nullptr, bin), installed);
}

TEST_F(AssetsFolderTest, NoFolderFoundNamesThePlacesLookedAt) {
    WriteMarker(root / "moved-away");
    fs::remove_all(installed);
    try {
        AssetsFolder::Find("", nullptr, bin);
        // Reached only if Find returns, which would otherwise pass unnoticed.
        ADD_FAILURE() << "found a folder";
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find((root / "moved-away").string()), std::string::npos) << text;
        EXPECT_NE(text.find(installed.string()), std::string::npos) << text;
        EXPECT_NE(text.find("pass --assets DIR"), std::string::npos) << text;
    }
    // With no program folder to start from, Find throws as well.
    EXPECT_THROW(AssetsFolder::Find("", nullptr, fs::path()), std::runtime_error);
}

// Depends on the test binary keeping the name test_platform.
TEST_F(AssetsFolderTest, TheExecutableFolderIsTheRunningProgramsOwn) {
    EXPECT_TRUE(fs::exists(AssetsFolder::ExecutableFolder() / "test_platform"));
}

}  // namespace
}  // namespace nftest
