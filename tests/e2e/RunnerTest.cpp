// The nightfall executable end to end: a headless Sandbox run with a trace, a broken scene,
// and bad arguments.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("nightfall-e2e-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    RunResult Run(const std::string& args) {
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        const std::string command = "XDG_DATA_HOME='" + dir.string() + "' '" +
                                    std::string(NIGHTFALL_BINARY) + "' " + args + " > '" +
                                    out.string() + "' 2> '" + err.string() + "'";
        RunResult result;
        const int raw = std::system(command.c_str());
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = Slurp(out);
        result.err = Slurp(err);
        return result;
    }

    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static std::vector<nlohmann::json> ReadTrace(const fs::path& path) {
        std::vector<nlohmann::json> events;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    fs::path dir;
};

TEST_F(RunnerTest, SandboxRunsHeadlessAndTracesItsEvents) {
    const fs::path trace = dir / "t.jsonl";
    const RunResult run =
        Run("--headless --scene Sandbox --frames 120 --fixed-dt 0.0166667 --seed 5 --trace '" +
            trace.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const auto events = ReadTrace(trace);
    ASSERT_FALSE(events.empty());
    int scenes = 0;
    int clones = 0;
    int destroys = 0;
    for (const auto& e : events) {
        ASSERT_TRUE(e.contains("frame") && e.contains("time") && e.contains("type")) << e.dump();
        if (e["type"] == "scene") {
            EXPECT_EQ(e["name"], "Sandbox");
            ++scenes;
        }
        if (e["type"] == "log") {
            EXPECT_EQ(e["level"], "info");
            const std::string text = e["text"];
            clones += text.rfind("Spawner: cloned", 0) == 0;
            destroys += text.find("Crate 0: OnDestroy") != std::string::npos;
        }
    }
    EXPECT_EQ(events.front()["type"], "seed");
    EXPECT_EQ(events.front()["seed"], "5");
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(clones, 3);
    EXPECT_EQ(destroys, 1) << "the first clone is destroyed one second after it was made";
    EXPECT_EQ(events.back()["frame"].get<int>(), 120) << "the last events are the scene teardown";
}

TEST_F(RunnerTest, TheSameSeedGivesTheSameTrace) {
    const fs::path a = dir / "a.jsonl";
    const fs::path b = dir / "b.jsonl";
    ASSERT_EQ(
        Run("--headless --scene Sandbox --frames 90 --seed 9 --trace '" + a.string() + "'").status,
        0);
    ASSERT_EQ(
        Run("--headless --scene Sandbox --frames 90 --seed 9 --trace '" + b.string() + "'").status,
        0);
    EXPECT_EQ(Slurp(a), Slurp(b));
}

TEST_F(RunnerTest, WithoutASeedOneIsDrawnAndPrinted) {
    const RunResult run = Run("--headless --scene Sandbox --frames 1");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("nightfall: seed "), std::string::npos);
}

TEST_F(RunnerTest, ABrokenSceneExitsNonZeroWithOneLineNamingTheFile) {
    const RunResult run =
        Run("--headless --assets '" + Fixture("e2e/assets") + "' --scene Broken --frames 10");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "scenes/Broken.json: /objects/0/components/0/degreesPerSecond: expected a number\n");
}

TEST_F(RunnerTest, AMissingSceneAndBadArgumentsAreRefused) {
    const RunResult missing = Run("--headless --scene Nowhere --frames 1");
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "scenes/Nowhere.json: scene file not found\n");

    const RunResult bad = Run("--headless --frames many");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "nightfall: --frames: expected a number, got \"many\"\n");

    const RunResult help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
}

}  // namespace
}  // namespace nftest
