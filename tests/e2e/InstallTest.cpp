// The game as a packager installs it: `--version`, and an installed tree (cmake --install into
// a temporary prefix, then moved) that runs from its own folder with no source tree in reach,
// fails with one clear line once its assets are gone, and runs again with --assets.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/BuildInfo.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;

// Each test drives real programs through the fixture's shell helper, which runs one command in a
// temporary folder, waits for it, and hands back its exit status with everything it printed. The
// folder also serves as the data home, so the log the game writes can be read from there
// afterwards. It is emptied before and after each test. The second test is one chain: install,
// move, run, take the assets away, run again, and each step relies on the state the one before it
// left.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

class InstallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `command` in `dir` without $NIGHTFALL_ASSETS, its data folder under `dir`.
    Outcome Shell(const std::string& command) {
        // Every call writes to the same two files, and the redirection empties them first. The
        // text is therefore read into the returned value before another command can run.
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        // The `&&` keeps the command from running at all if the folder can't be entered. The text
        // goes in unquoted after the variable assignments, so callers start it with a program and
        // put their own quotes around paths.
        const std::string line = "cd '" + dir.string() +
                                 "' && env -u NIGHTFALL_ASSETS XDG_DATA_HOME='" +
                                 (dir / "data").string() + "' " + command + " > '" + out.string() +
                                 "' 2> '" + err.string() + "'";
        const int raw = std::system(line.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
    }
    // A file that can't be opened gives an empty string rather than an error.
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The process id is the same for every test in this process, so they share one path and rely
    // on the clearing in SetUp.
    const fs::path dir =
        fs::temp_directory_path() / ("nightfall-install-" + std::to_string(::getpid()));
};

TEST_F(InstallTest, VersionNamesTheVersionAndTheBuild) {
    const Outcome run = Shell("'" + std::string(NIGHTFALL_BINARY) + "' --version");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::vector<std::string> lines;
    std::istringstream text(run.out);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    // At least three lines must exist before the indexing below; the exact count is checked once
    // it is known whether a commit line is there: 3 lines without it, 4 with it.
    ASSERT_GE(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "nightfall " + std::string(engine::BuildInfo::Version()));
    std::size_t next = 1;
    if (lines[next].starts_with("commit: ")) {
        EXPECT_GT(lines[next].size(), 8u) << "a commit is named when known";
        ++next;
    }
    ASSERT_EQ(lines.size(), next + 2) << run.out;
    // The prefix is 10 characters long, so a size above 10 means a compiler is really named; 12
    // plays the same part for the build type.
    EXPECT_TRUE(lines[next].starts_with("compiler: ") && lines[next].size() > 10) << run.out;
    EXPECT_TRUE(lines[next + 1].starts_with("build type: ") && lines[next + 1].size() > 12)
        << run.out;
}

TEST_F(InstallTest, AnInstalledTreeRunsFromItsOwnFolder) {
    const Outcome install = Shell("'" + std::string(NIGHTFALL_CMAKE) + "' --install '" +
                                  std::string(NIGHTFALL_BUILD_DIR) + "' --prefix '" +
                                  (dir / "first" / "usr").string() + "' --component game");
    ASSERT_EQ(install.status, 0) << install.err;
    // Moved after installing: nothing may depend on the prefix it was installed to.
    const fs::path usr = dir / "moved" / "usr";
    fs::rename(dir / "first", dir / "moved");

    EXPECT_TRUE(fs::exists(usr / "share/nightfall/assets/ProjectSettings.json"));
    EXPECT_FALSE(fs::exists(usr / "share/nightfall/assets/models/generate_models.py"));
    EXPECT_FALSE(fs::exists(usr / "bin/nightfall-assets.txt")) << "the build tree's marker";
    for (const char* size : {"16x16", "32x32", "48x48", "64x64", "128x128", "256x256"}) {
        EXPECT_TRUE(fs::exists(usr / "share/icons/hicolor" / size / "apps/nightfall.png")) << size;
    }
    EXPECT_TRUE(fs::exists(usr / "share/doc/nightfall/copyright"));
    EXPECT_TRUE(fs::exists(usr / "share/doc/nightfall/LICENSE"));
    const std::string desktop = Slurp(usr / "share/applications/nightfall.desktop");
    // The newlines on both sides make this a whole-line match: the command must be the bare name,
    // with no path or arguments.
    EXPECT_NE(desktop.find("\nExec=nightfall\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=nightfall\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nCategories=Game;"), std::string::npos) << desktop;

    const std::string game = "'" + (usr / "bin/nightfall").string() + "'";
    const Outcome run = Shell(game + " --headless --frames 5 --seed 1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Scene loaded: StartScene2\n"), std::string::npos) << run.out;
    const std::string log = Slurp(dir / "data/nightfall/nightfall.log");
    EXPECT_TRUE(log.starts_with("I nightfall " + std::string(engine::BuildInfo::Summary()) + "\n"))
        << log.substr(0, 200);

    const fs::path away = dir / "assets-elsewhere";
    // Only the assets move; the executable stays, so the same command that just worked must now
    // fail.
    fs::rename(usr / "share/nightfall/assets", away);
    const Outcome lost = Shell(game + " --headless --frames 5 --seed 1");
    EXPECT_EQ(lost.status, 1);
    EXPECT_EQ(lost.err, "nightfall: no assets folder found: looked in \"" +
                            (usr / "share/nightfall/assets").string() + "\"; pass --assets DIR\n");
    const Outcome given =
        Shell(game + " --headless --frames 5 --seed 1 --assets '" + away.string() + "'");
    EXPECT_EQ(given.status, 0) << given.err;
}

}  // namespace
}  // namespace nftest
