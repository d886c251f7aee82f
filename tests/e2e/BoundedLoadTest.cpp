// Small scene files that would once take gigabytes or minutes: each runs in a child process
// under a 1 GB address-space limit, and is either refused at load with one line naming the
// file, the JSON path and the limit, or runs its frames with a bounded navigation build.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Sanitizers.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;

struct LimitedRun {
    int status = -1;  // exit code, or -1 when killed by a signal
    std::string out;
    std::string err;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `nightfall --headless --assets <fixtures>/e2e/assets --scene NAME --frames 5` with its
// address space limited to 1 GB.
LimitedRun RunLimited(const std::string& scene) {
    // The process id keeps two suites running at once on one machine apart.
    const fs::path dir =
        fs::temp_directory_path() / ("nightfall-bounded-" + scene + "-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    const std::string assets = Fixture("e2e/assets");
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{1000000000, 1000000000};
        setrlimit(RLIMIT_AS, &limit);
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) {
            _exit(127);
        }
        execl(NIGHTFALL_BINARY, NIGHTFALL_BINARY, "--headless", "--assets", assets.c_str(),
              "--scene", scene.c_str(), "--frames", "5", "--seed", "1", nullptr);
        _exit(127);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    LimitedRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadAll(out);
    run.err = ReadAll(err);
    fs::remove_all(dir);
    return run;
}

struct Refused {
    const char* scene;
    const char* line;
};

class RefusedSceneTest : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedSceneTest, ExitsAtOnceWithOneLineNamingThePathAndTheLimit) {
    if (kAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
    }
    const LimitedRun run = RunLimited(GetParam().scene);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string(GetParam().line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusedSceneTest,
    ::testing::Values(
        Refused{"HugeCollider",
                "scenes/HugeCollider.json: /objects/0/components/0/size/0: out of range (at most "
                "100000)"},
        Refused{"HugeAgent",
                "scenes/HugeAgent.json: /objects/1/components/0/settings/agentRadius: out of "
                "range [0, 50]"}),
    [](const auto& param) { return std::string(param.param.scene); });

struct Bounded {
    const char* scene;
    const char* adjustment;  // the logged line telling how the build was kept bounded
};

class BoundedBuildTest : public ::testing::TestWithParam<Bounded> {};

TEST_P(BoundedBuildTest, BuildsAMeshWithinTheLimitAndSaysWhatItRaised) {
    if (kAddressSanitizer) {
        GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
    }
    const LimitedRun run = RunLimited(GetParam().scene);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(GetParam().adjustment), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Navigation mesh built: "), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BoundedBuildTest,
    ::testing::Values(
        // 10 km of ground filed in the collision grid by area took 2.9 GB.
        Bounded{"WideCollider",
                "Navigation mesh for scene WideCollider: cellSize raised from 0.25 to 7.25061 m "
                "to keep the voxel grid within 2097152 columns and 8388608 spans"},
        Bounded{"FineNavGround",
                "Navigation mesh for scene FineNavGround: cellSize raised from 0.01 to 0.0725061"},
        Bounded{"WideNavGround",
                "Navigation mesh for scene WideNavGround: outline edges kept whole"}),
    [](const auto& param) { return std::string(param.param.scene); });

}  // namespace
}  // namespace nftest
