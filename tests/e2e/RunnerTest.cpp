// The nightfall executable end to end: a headless Sandbox run with a trace, the scene chain
// from the start screen through the story, a broken scene, bad arguments, nights that always
// end (with the bot and with nobody playing), and the soak script.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;

// What one run left behind. The status is the exit code, or stays -1 when the command did not end
// in a normal exit.
struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Gives each test its own folder, which is also the data home of the runs it starts. Saves and
// logs therefore never pass from one test to another, but several runs inside one test do share
// them.
class RunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps runs from two checkouts at once apart.
        dir = fs::temp_directory_path() /
              ("nightfall-e2e-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // A killed run leaves its folder behind, and process ids are reused, so old files are
        // cleared before the folder is made.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The game scene with the autoplay bot, seed 1, 60 frames a second, traced to `trace`.
    RunResult RunAutoplay(int frames, const fs::path& trace) {
        return Run("--headless --scene GameScene --autoplay --frames " + std::to_string(frames) +
                   " --fixed-dt 0.0166667 --seed 1 --trace '" + trace.string() + "'");
    }
    // `scene` for `frames` frames at 60 a second, fed the input script `script` (a fixture).
    RunResult RunScripted(const std::string& scene, int frames, int seed, const std::string& script,
                          const fs::path& trace) {
        return Run("--headless --scene " + scene + " --frames " + std::to_string(frames) +
                   " --fixed-dt 0.0166667 --seed " + std::to_string(seed) + " --input-script '" +
                   Fixture(script) + "' --trace '" + trace.string() + "'");
    }
    // Builds one shell command line, waits for it and collects its result. The arguments are
    // pasted in as they are, so a caller has to quote any path it passes. Both output files are
    // overwritten by the next call; what a test needs from them is already copied into the result.
    RunResult Run(const std::string& args) {
        const fs::path out = dir / "stdout.txt";
        const fs::path err = dir / "stderr.txt";
        const std::string command = "XDG_DATA_HOME='" + dir.string() + "' '" +
                                    std::string(NIGHTFALL_BINARY) + "' " + args + " > '" +
                                    out.string() + "' 2> '" + err.string() + "'";
        RunResult result;
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so the code has to be unpacked
        // before it can be compared with 0, 1 or 2.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = Slurp(out);
        result.err = Slurp(err);
        return result;
    }

    // A file that cannot be opened reads as an empty string.
    static std::string Slurp(const fs::path& path) {
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The trace holds one JSON object a line, in the order the events happened. A malformed line
    // makes the parser throw, which fails the test; a missing file gives an empty list.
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
        // These three fields are checked first because every other reading of a trace relies on
        // them.
        ASSERT_TRUE(e.contains("frame") && e.contains("time") && e.contains("type")) << e.dump();
        if (e["type"] == "scene") {
            EXPECT_EQ(e["name"], "Sandbox");
            ++scenes;
        }
        if (e["type"] == "log") {
            EXPECT_EQ(e["level"], "info");
            const std::string text = e["text"];
            // Each comparison adds 0 or 1. The clone message must start the text, while the
            // destroy message may stand anywhere in it.
            clones += text.rfind("Spawner: cloned", 0) == 0;
            destroys += text.find("Crate 0: OnDestroy") != std::string::npos;
        }
    }
    EXPECT_EQ(events.front()["type"], "seed");
    // The seed is traced as a string, not as a number.
    EXPECT_EQ(events.front()["seed"], "5");
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(clones, 3);
    EXPECT_EQ(destroys, 1) << "the first clone is destroyed one second after it was made";
    EXPECT_EQ(events.back()["frame"].get<int>(), 120) << "the last events are the scene teardown";
}

// The traces carry each event's time, and neither run sets --fixed-dt, so equal text also needs
// the default headless step to repeat from run to run.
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

TEST_F(RunnerTest, TheSoldierWalksWhereTheStickPointsStopsAtTheWallAndFacesTheAim) {
    const fs::path trace = dir / "game.jsonl";
    const RunResult run =
        RunScripted("GameScene", 600, 3, "e2e/walk_east_then_aim_north.json", trace);
    ASSERT_EQ(run.status, 0) << run.err;
    // Keyed by frame, so the checks below can ask for the state at a given moment of the script.
    std::map<int, nlohmann::json> states;
    for (const auto& e : ReadTrace(trace)) {
        if (e["type"] == "state") {
            states[e["frame"].get<int>()] = e;
        }
    }
    // 600 frames at one record every 30 make 20.
    ASSERT_EQ(states.size(), 20u) << "one state event every 30 frames";
    // The held aim stick's line of every frame goes to the trace, not the console.
    EXPECT_NE(Slurp(trace).find("input event!!"), std::string::npos);
    EXPECT_EQ(run.out.find("input event!!"), std::string::npos);
    // at() throws on a frame that has no record, where operator[] would quietly insert an empty
    // one.
    auto x = [&](int frame) { return states.at(frame)["position"][0].get<float>(); };
    // Axis 0 points east and axis 2 points north.
    auto forward = [&](int frame, int axis) {
        return states.at(frame)["forward"][axis].get<float>();
    };
    // Pushed right, the soldier walks east at 4 units per second, facing the way it goes.
    EXPECT_NEAR(x(60), 4.0f, 0.05f);
    // 300 frames at 60 a second are 5 seconds, and 5 × 4 units make 20.
    EXPECT_NEAR(x(300), 20.0f, 0.05f);
    EXPECT_NEAR(forward(300, 0), 1.0f, 1e-3f);
    // A push straight to the right must not drift north or south.
    EXPECT_NEAR(states.at(300)["position"][2].get<float>(), 0.0f, 1e-3f);
    // The east wall (inner face at x = 31.5) stops it, whatever the stick says.
    EXPECT_GT(x(480), 31.0f);
    // Together with the line above, this puts the soldier's centre within half a unit of the
    // wall's inner face.
    EXPECT_LT(x(480), 31.5f);
    EXPECT_FLOAT_EQ(x(450 + 30), x(480));
    // Aiming north turns it to face north where it stands.
    EXPECT_NEAR(forward(540, 2), 1.0f, 1e-3f);
    // The last 90 frames change only the direction he faces, not his place.
    EXPECT_FLOAT_EQ(x(570), x(480));
    for (const auto& [frame, state] : states) {
        EXPECT_EQ(state["blood"], 100);
        EXPECT_EQ(state["weapon"], 1) << "the rifle from the start";
        EXPECT_EQ(state["movement"], 0) << "locomotion throughout";
        EXPECT_NEAR(state["position"][1].get<float>(), 0.0f, 0.01f) << "on the ground";
    }
}

TEST_F(RunnerTest, EscapePausesTheGameAndEscapeAgainResumesIt) {
    const fs::path trace = dir / "pause.jsonl";
    const RunResult run = RunScripted("GameScene", 600, 1, "e2e/escape_at_100_and_400.json", trace);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::pair<int, bool>> pauses;
    std::map<int, float> times;
    for (const auto& e : ReadTrace(trace)) {
        // Only the menu's pauses count here; pause events with other reasons are left out.
        if (e["type"] == "pause" && e["reason"] == "menu") {
            pauses.emplace_back(e["frame"].get<int>(), e["paused"].get<bool>());
        }
        if (e["type"] == "state") {
            times[e["frame"].get<int>()] = e["time"].get<float>();
        }
    }
    // The exact list also rules out extra toggles, such as one key press that pauses and resumes
    // at once.
    EXPECT_EQ(pauses, (std::vector<std::pair<int, bool>>{{100, true}, {400, false}}));
    // Frames go on counting during a pause while the traced time stands still. Of the 30 frames
    // after frame 90, only those up to 100 add time, which is 10/60 of a second.
    EXPECT_NEAR(times.at(120), times.at(90) + 10.0f / 60.0f, 1e-4f) << "paused after frame 100";
    for (int frame = 150; frame <= 390; frame += 30) {
        // Compared exactly, since a paused frame must add nothing at all.
        EXPECT_EQ(times.at(frame), times.at(120)) << frame;
    }
    // Time moves again after frame 400, so 20 of these 30 frames count.
    EXPECT_NEAR(times.at(420), times.at(390) + 20.0f / 60.0f, 1e-4f);
}

TEST_F(RunnerTest, TheConsoleShowsTheDebugLogOnlyWithVerbose) {
    // No scene is named, so the run goes through the game's own opening scenes and the bot has to
    // reach the game by itself.
    const std::string args = "--headless --autoplay --frames 3000 --seed 1";
    const RunResult quiet = Run(args);
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.out.find("input event!!"), std::string::npos);
    EXPECT_EQ(quiet.out.find("AddElement type="), std::string::npos);
    EXPECT_EQ(quiet.out.find("load config : "), std::string::npos);
    // The log file gets the debug lines even when the console does not. It is read before the
    // verbose run, which shares the folder, so the line found here can only come from the quiet
    // run.
    EXPECT_NE(Slurp(dir / "nightfall" / "nightfall.log").find("D input event!!"),
              std::string::npos);
    const RunResult verbose = Run(args + " --verbose");
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.out.find("input event!!"), std::string::npos);
    EXPECT_NE(verbose.out.find("load config : "), std::string::npos);
    // Errors reach the console either way.
    const RunResult bad = Run("--headless --scene NoSuchScene --frames 1");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("NoSuchScene"), std::string::npos);
}

TEST_F(RunnerTest, AGameSceneRunReplaysExactlyFromItsSeedAndScript) {
    const std::string args =
        "--headless --scene GameScene --frames 300 --seed 11 --input-script '" +
        Fixture("e2e/walk_east_then_aim_north.json") + "' --trace '";
    const fs::path a = dir / "a.jsonl";
    const fs::path b = dir / "b.jsonl";
    ASSERT_EQ(Run(args + a.string() + "'").status, 0);
    ASSERT_EQ(Run(args + b.string() + "'").status, 0);
    // Two missing traces would compare equal as well, so one is first shown to hold something.
    EXPECT_FALSE(Slurp(a).empty());
    EXPECT_EQ(Slurp(a), Slurp(b));
}

TEST_F(RunnerTest, AutoplayWandersTheArenaInsideItsWalls) {
    const fs::path trace = dir / "auto.jsonl";
    const RunResult run =
        Run("--headless --scene GameScene --autoplay --frames 1800 --seed 4 --trace '" +
            trace.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    // The bounds start inside out, so the first state record sets all four.
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    int states = 0;
    for (const auto& e : ReadTrace(trace)) {
        if (e["type"] != "state") {
            continue;
        }
        ++states;
        const float x = e["position"][0].get<float>();
        const float z = e["position"][2].get<float>();
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minZ = std::min(minZ, z);
        maxZ = std::max(maxZ, z);
    }
    // 1800 frames at one record every 30 make 60.
    EXPECT_EQ(states, 60) << "the game scene traces its state every 30 frames";
    // The wider side of the box around his path counts, so a bot that only goes back and forth
    // along one axis passes too.
    EXPECT_GT(std::max(maxX - minX, maxZ - minZ), 10.0f) << "the bot walks about";
    // Negating the minima turns all four bounds into distances from the middle: a minX of -31
    // counts as 31. The limit lies 0.1 beyond the walls' inner face at 31.5.
    EXPECT_LT(std::max({-minX, maxX, -minZ, maxZ}), 31.6f) << "and never through a wall";
}

TEST_F(RunnerTest, AutoplayHuntsDownZombiesOfEveryKind) {
    const fs::path trace = dir / "hunt.jsonl";
    const RunResult run = RunAutoplay(7200, trace);
    ASSERT_EQ(run.status, 0) << run.err;
    std::set<int> kinds;
    const auto events = ReadTrace(trace);
    // The first pass finds the last state record, whose count of living zombies is what the second
    // pass is measured against.
    int lastStateFrame = -1;
    int lastZombies = -1;
    for (const auto& e : events) {
        if (e["type"] == "state") {
            lastStateFrame = e["frame"].get<int>();
            lastZombies = e["zombies"].get<int>();
        }
    }
    // Up to the last state record (its frame's spawns and kills come before it).
    int kills = 0;
    int spawns = 0;
    for (const auto& e : events) {
        // Events come in frame order, so counting stops at the first one past that record. Later
        // spawns and kills are not in its zombie count and would upset the sum below.
        if (e["frame"].get<int>() > lastStateFrame) {
            break;
        }
        if (e["type"] == "kill") {
            ++kills;
            kinds.insert(e["kind"].get<int>());
            EXPECT_TRUE(e.contains("name") && e["position"].size() == 3) << e.dump();
        } else if (e["type"] == "spawn") {
            ++spawns;
        }
    }
    // These are the kinds the waves draw. The boss has a row of its own among the zombie kinds,
    // but no wave spawns it.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2})) << kills << " kills";
    EXPECT_GT(spawns, 8);
    // With 12 spawns and 9 kills, for instance, the record must show 3 zombies. A kill reported
    // twice or a zombie that vanished without one breaks the sum.
    EXPECT_EQ(lastZombies + kills, spawns) << "every spawned zombie is either alive or killed once";
}

// Follows the bot for 20000 frames, about five and a half minutes of game time, and gathers in one
// pass the frames of the first dawn, shop notification and nightfall. The checks after the loop
// compare the distances between them.
TEST_F(RunnerTest, TheBotClearsTheFirstNightAndTheSecondBegins) {
    const fs::path trace = dir / "nights.jsonl";
    const RunResult run = RunAutoplay(20000, trace);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<int> begins;  // nParameter of each begin notification
    int spawns = 0;
    int kills = 0;
    int dawnFrame = -1;
    int shopFrame = -1;
    int nightfallFrame = -1;
    int pickups = 0;
    int lastNight = 0;  // the highest night a state record names
    int pausedAt = -1;
    int pausedFrames = 0;  // the bot looks at the shop before closing it, and the day waits
    for (const auto& e : ReadTrace(trace)) {
        if (e["type"] == "post" && e["name"] == "NOTIFICATION_ON_WAVE_PREPARE_BEGIN") {
            begins.push_back(e["nParameter"].get<int>());
        } else if (e["type"] == "post" && e["name"] == "NOTIFICATION_ON_OPEN_SHOP_PANEL") {
            // Keeps the first notification only; later days open the shop again.
            shopFrame = shopFrame < 0 ? e["frame"].get<int>() : shopFrame;
        } else if (e["type"] == "daytime" && e["day"].get<bool>() && dawnFrame < 0) {
            dawnFrame = e["frame"].get<int>();
        } else if (e["type"] == "daytime" && !e["day"].get<bool>() && dawnFrame > 0) {
            // A change to night counts only once dawn has been seen, because the first night
            // begins with such an event too.
            nightfallFrame = nightfallFrame < 0 ? e["frame"].get<int>() : nightfallFrame;
        } else if (e["type"] == "pickup") {
            ++pickups;
        } else if (e["type"] == "wave" && e["paused"].get<bool>()) {
            pausedAt = e["frame"].get<int>();
        } else if (e["type"] == "wave" && pausedAt >= 0) {
            if (nightfallFrame < 0) {  // the first day's pauses
                // With dawn at frame 5000 and the waves paused from 5120 to 5200, this adds 80,
                // and night is expected at 5000 + 600 + 80 = 5680, give or take one frame.
                pausedFrames += e["frame"].get<int>() - pausedAt;
            }
            pausedAt = -1;
        } else if (e["type"] == "spawn") {
            ++spawns;
        } else if (e["type"] == "kill") {
            ++kills;
        } else if (e["type"] == "state") {
            lastNight = std::max(lastNight, e["night"].get<int>());
        }
    }
    EXPECT_GT(spawns, 100);
    EXPECT_GT(kills, 100);
    ASSERT_GT(dawnFrame, 0) << "night 1 was never cleared: " << kills << " kills";
    // 120 frames at 60 a second are the 2 seconds.
    EXPECT_EQ(shopFrame - dawnFrame, 120) << "the shop notification 2 s after dawn";
    EXPECT_GT(pausedFrames, 0) << "the shop opened and paused the waves";
    // Within a frame: the pause comes after the day's step of its frame, a click before it.
    EXPECT_NEAR(nightfallFrame - dawnFrame, 600 + pausedFrames, 1)
        << "night falls after 10 s of unpaused day";
    EXPECT_GT(pickups, 0) << "the bot walks over the tanks' loot";
    // Has to stop the test when it fails, since the next lines index the first two entries.
    ASSERT_GE(begins.size(), 2u);
    EXPECT_EQ(begins[0], 1);
    EXPECT_EQ(begins[1], 2) << "the bot closed the shop";
    EXPECT_GE(lastNight, 2);
}

// Each night of a game-scene trace: the frame its last zombie spawned and the frame it ended
// (dawn, the soldier's death, or the end of the run).
struct NightSpan {
    // Stays -1 for a night in which nothing spawned.
    int lastSpawn = -1;
    int end = -1;
    bool over = false;  // dawn or death
};

// Walks the trace once and opens a span at each change to night. Nightfall at frame 10, spawns at
// 40 and 300 and dawn at 900 give lastSpawn 300, end 900 and over true. A night cut off by the end
// of the run gets its end frame, but over stays false.
std::vector<NightSpan> Nights(const std::vector<nlohmann::json>& events) {
    std::vector<NightSpan> nights;
    bool running = false;
    for (const auto& e : events) {
        const int frame = e["frame"].get<int>();
        if (e["type"] == "daytime" && !e["day"].get<bool>()) {
            if (running) {
                // A second nightfall without a dawn or death between closes the old span and
                // leaves its over false.
                nights.back().end = frame;  // a retry's new game
            }
            nights.emplace_back();
            running = true;
        } else if (!running) {
            // Events before the first nightfall, and those between a night's end and the next
            // nightfall, belong to no night.
            continue;
        } else if (e["type"] == "spawn") {
            // Overwritten by each spawn, so the last one remains.
            nights.back().lastSpawn = frame;
        } else if ((e["type"] == "daytime" && e["day"].get<bool>()) ||
                   (e["type"] == "post" && e["name"] == "NOTIFICATION_ON_PLAYER_DEATH")) {
            nights.back().end = frame;
            nights.back().over = true;
            running = false;
        } else if (e["type"] == "end") {
            nights.back().end = frame;
        }
    }
    return nights;
}

TEST_F(RunnerTest, WithNobodyPlayingTheFirstNightOrTheSoldierEnds) {
    // Stragglers find a soldier who stands where the night began. The night's last spawn is
    // at frame 3101; the slowest of these seeds ends its night at frame 9473 (seed 5).
    for (int seed = 1; seed <= 5; ++seed) {
        // Adds the seed to every failure message inside the loop.
        SCOPED_TRACE("seed " + std::to_string(seed));
        const fs::path trace = dir / ("still-" + std::to_string(seed) + ".jsonl");
        const RunResult run =
            Run("--headless --scene GameScene --frames 10000 --fixed-dt 0.0166667 --seed " +
                std::to_string(seed) + " --trace '" + trace.string() + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        const std::vector<NightSpan> nights = Nights(ReadTrace(trace));
        ASSERT_FALSE(nights.empty());
        // Dawn and death both count: without a player the night may be won by neither side, but it
        // has to finish.
        EXPECT_TRUE(nights.front().over) << "night 1 still on after 10000 frames";
    }
}

TEST_F(RunnerTest, EveryNightOfALongAutoplayRunEndsWithinThreeMinutesOfItsLastSpawn) {
    const fs::path trace = dir / "long.jsonl";
    // 60000 frames are 1000 seconds of game time, enough for several nights.
    const RunResult run = RunAutoplay(60000, trace);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<NightSpan> nights = Nights(ReadTrace(trace));
    ASSERT_GT(nights.size(), 3u);
    // Minutes × seconds × frames, or 10800 frames at 60 a second. A night whose last spawn is at
    // frame 3101 has to end by frame 13901.
    constexpr int kThreeMinutes = 3 * 60 * 60;
    for (std::size_t i = 0; i < nights.size(); ++i) {
        // A night without a spawn has no frame to measure from. The last night may be cut off by
        // the end of the run; it is then measured up to that frame.
        if (nights[i].lastSpawn >= 0) {
            EXPECT_LE(nights[i].end - nights[i].lastSpawn, kThreeMinutes)
                << "night " << i << " of the run: last spawn at frame " << nights[i].lastSpawn;
        }
    }
}

TEST_F(RunnerTest, AScriptedStickMovesTheSoldierWhileTheBotPlays) {
    // The bot feeds the sticks every frame (seed 5 once seemed to hold the soldier at a wreck:
    // the bot's stick overrode the script's). Here it walks him west; the script pushes east.
    const fs::path trace = dir / "east.jsonl";
    const RunResult run =
        Run("--headless --scene GameScene --autoplay --seed 5 --fixed-dt 0.0166667 --frames "
            "540 --input-script '" +
            Fixture("e2e/east_from_240_to_480.json") + "' --trace '" + trace.string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    std::map<int, float> x;  // frame -> the soldier's x
    for (const auto& e : ReadTrace(trace)) {
        if (e["type"] == "state") {
            x[e["frame"].get<int>()] = e["position"][0].get<float>();
        }
    }
    // The checks below read the map with operator[], which would insert an x of 0 for a missing
    // frame and compare that.
    ASSERT_TRUE(x.count(210) && x.count(240) && x.count(480)) << "the game scene ran";
    // Shows that the bot alone heads west just before the script starts at frame 240, so the
    // eastward way after it is the script's doing.
    EXPECT_LT(x[240], x[210]) << "the bot's way is west";
    for (int frame = 270; frame <= 480; frame += 30) {
        // The small allowance covers a soldier who stands still against something instead of
        // moving on.
        EXPECT_GT(x[frame], x[frame - 30] - 0.05f) << "never west, frame " << frame;
    }
    // Four seconds at 4 units each would bring at most 16 units. The second condition covers a
    // soldier who started so far east that the wall at 31.5 stopped him before he had gone 10.
    EXPECT_TRUE(x[480] - x[240] > 10.0f || x[480] > 30.0f)
        << "from x " << x[240] << " to " << x[480];
}

TEST_F(RunnerTest, TheSoakScriptRunsItsCopyOfTheGameWithoutNightfallAssets) {
    // The soak plays a copy of the program away from the build folder; the copy is told where
    // the assets are. The normal build stands in for the sanitized one (--binary).
    const fs::path source = fs::path(NIGHTFALL_SOURCE).parent_path();
    const fs::path out = dir / "soak.txt";
    // The variable is unset for the script, so a path inherited from the test's own surroundings
    // cannot help the copy find its assets. Error output joins the report, so a failure shows
    // both.
    const std::string command = "env -u NIGHTFALL_ASSETS '" + (source / "scripts/soak").string() +
                                "' --binary '" + std::string(NIGHTFALL_BINARY) +
                                "' --runs 1 --jobs 1 --frames 240 --minutes 5 > '" + out.string() +
                                "' 2>&1";
    const int raw = std::system(command.c_str());
    const std::string text = Slurp(out);
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << text;
    EXPECT_NE(text.find("soak: 1 runs (1 at a time, 5 minutes), 240 frames"), std::string::npos)
        << text;
    EXPECT_NE(text.find(", 0 failed\n"), std::string::npos) << text;
    // The summary above counts failures; this line shows that the run of seed 1 really reached its
    // 240 frames.
    EXPECT_NE(text.find("  ok seed 1 dt 0.0333333: 240 frames"), std::string::npos) << text;
}

TEST_F(RunnerTest, ThePlayButtonOpensTheStoryWhichOpensTheGame) {
    const fs::path trace = dir / "story.jsonl";
    // The data folder is new, so no story.json exists and the story cannot be skipped: the
    // timeline has to play to its end within the 2000 frames.
    const RunResult run = RunScripted("StartScene2", 2000, 1, "e2e/click_play.json", trace);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> scenes;
    for (const auto& e : ReadTrace(trace)) {
        if (e["type"] == "scene") {
            scenes.push_back(e["name"].get<std::string>());
        }
        if (e["type"] == "log") {
            // Error lines fail the test even when the scenes open in the right order.
            EXPECT_NE(e["level"], "error") << e["text"];
        }
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"StartScene2", "StoryScene", "GameScene"}));
}

TEST_F(RunnerTest, TheGameStartsInTheInitSceneWhichStartsCrashReportsAndOpensTheStartScreen) {
    const RunResult run = Run("--headless --frames 3 --seed 1");
    ASSERT_EQ(run.status, 0) << run.err;
    // Output is written in order, so the positions of these lines tell which step came first.
    const std::size_t init = run.out.find("Scene loaded: InitScene\n");
    const std::size_t client = run.out.find("CrashReport: uncaught-error handler enabled");
    const std::size_t start = run.out.find("Scene loaded: StartScene2\n");
    // A text that is not found has the largest possible position and would pass as the later one,
    // so all three must be found before they are compared.
    ASSERT_NE(init, std::string::npos) << run.out;
    ASSERT_NE(client, std::string::npos) << run.out;
    ASSERT_NE(start, std::string::npos) << run.out;
    EXPECT_LT(init, client);
    EXPECT_LT(client, start);
    EXPECT_TRUE(fs::is_directory(dir / "nightfall" / "crashes"));
}

// The drawn number differs from run to run, so only the line that reports it is looked for.
TEST_F(RunnerTest, WithoutASeedOneIsDrawnAndPrinted) {
    const RunResult run = Run("--headless --scene Sandbox --frames 1");
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("nightfall: seed "), std::string::npos);
}

TEST_F(RunnerTest, ABrokenSceneExitsNonZeroWithOneLineNamingTheFile) {
    const RunResult run =
        Run("--headless --assets '" + Fixture("e2e/assets") + "' --scene Broken --frames 10");
    EXPECT_EQ(run.status, 1);
    // Comparing the whole error output also proves that nothing else was printed. The path in it
    // reads as the first component of the first object.
    EXPECT_EQ(run.err,
              "scenes/Broken.json: /objects/0/components/0/degreesPerSecond: expected a number\n");
}

// The exit code tells the cases apart: 1 when the scene cannot be loaded, 2 when the command line
// is wrong, 0 when help was asked for.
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

TEST_F(RunnerTest, TheBotShopsAndCallsTheHelicopter) {
    const fs::path trace = dir / "support.jsonl";
    const RunResult run = RunAutoplay(40000, trace);
    ASSERT_EQ(run.status, 0) << run.err;
    int purchaseFrame = -1;
    int purchaseChips = -1;
    int callFrame = -1;
    std::vector<std::string> phases;  // of the first mission after the first call
    for (const auto& e : ReadTrace(trace)) {
        // Only the first purchase is examined, and it names either a weapon or an item row.
        if (e["type"] == "purchase" && purchaseFrame < 0) {
            purchaseFrame = e["frame"].get<int>();
            purchaseChips = e["chips"].get<int>();
            if (e.contains("weapon")) {
                EXPECT_EQ(e["weapon"].get<int>(), 1) << "the rifle";
            } else {
                EXPECT_GT(e["item"].get<int>(), 0) << "a row of the shop's table";
            }
        } else if (e["type"] == "post" && e["name"] == "NOTIFICATION_ON_CALL_AIR_FORCE" &&
                   callFrame < 0) {
            // Keeps the first call. Helicopter events are collected only from then on, and only
            // the first four, so a second mission cannot add to the list.
            callFrame = e["frame"].get<int>();
        } else if (e["type"] == "helicopter" && callFrame >= 0 && phases.size() < 4) {
            phases.push_back(e["phase"].get<std::string>());
        }
    }
    // Both assertions tell a bot that never got this far apart from a mission that went wrong.
    ASSERT_GT(purchaseFrame, 0) << "the bot never bought anything";
    EXPECT_GE(purchaseChips, 0);
    ASSERT_GT(callFrame, 0) << "the bot never called air support";
    EXPECT_EQ(phases, (std::vector<std::string>{"enter", "spin", "leave", "gone"}));
}

TEST_F(RunnerTest, TheTraceEndsWithTheRunsEndAndKeepsTheHour) {
    const fs::path trace = dir / "hour.jsonl";
    // 216000 frames are one hour at 60 a second. The step is written out in full because the
    // shorter 0.0166667 used elsewhere would end at about 3600.007, outside the tolerance.
    ASSERT_EQ(Run("--headless --scene Sandbox --frames 216000 --fixed-dt 0.016666666666666666 "
                  "--seed 1 --trace '" +
                  trace.string() + "'")
                  .status,
              0);
    const auto records = ReadTrace(trace);
    ASSERT_FALSE(records.empty());
    const auto& end = records.back();
    EXPECT_EQ(end["type"], "end");
    EXPECT_EQ(end["reason"], "frames");
    EXPECT_EQ(end["frame"], 216000);
    // Adding up this many small steps in single precision would miss the hour by far more than a
    // thousandth of a second.
    EXPECT_NEAR(end["time"].get<double>(), 3600.0, 1e-3);

    const fs::path failed = dir / "failed.jsonl";
    // A run that fails to load its scene must still close its trace with an end record, so a
    // reader can tell a failed run from a truncated file.
    EXPECT_EQ(
        Run("--headless --scene NoSuchScene --frames 5 --seed 1 --trace '" + failed.string() + "'")
            .status,
        1);
    const auto failedRecords = ReadTrace(failed);
    ASSERT_FALSE(failedRecords.empty());
    EXPECT_EQ(failedRecords.back()["type"], "end");
    EXPECT_EQ(failedRecords.back()["reason"], "error");
}

// The "hash" events of a trace, in order.
std::vector<std::string> Hashes(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> hashes;
    for (const auto& e : events) {
        if (e["type"] == "hash") {
            hashes.push_back(e["hash"]);
        }
    }
    return hashes;
}

TEST_F(RunnerTest, TheStateHashRepeatsForTheSameSeedAndForAReplayOfARecording) {
    const fs::path a = dir / "a.jsonl";
    const fs::path b = dir / "b.jsonl";
    ASSERT_EQ(RunAutoplay(900, a).status, 0);
    ASSERT_EQ(RunAutoplay(900, b).status, 0);
    const std::vector<std::string> first = Hashes(ReadTrace(a));
    // 900 frames at one hash every 60 make 15.
    ASSERT_EQ(first.size(), 15u) << "one hash every 60 frames";
    for (const std::string& hash : first) {
        // Sixteen lowercase hex digits, so leading zeros have to be written out as well.
        EXPECT_EQ(hash.size(), 16u);
        EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos) << hash;
    }
    // A hash that never changed would pass every comparison in this test.
    EXPECT_NE(first.front(), first.back()) << "the state moves on";
    EXPECT_EQ(Hashes(ReadTrace(b)), first);

    // A recording of the bot's run, replayed without the bot, goes the same way.
    const fs::path recording = dir / "run.rec";
    const fs::path recorded = dir / "recorded.jsonl";
    const fs::path replayed = dir / "replayed.jsonl";
    ASSERT_EQ(Run("--headless --scene GameScene --autoplay --frames 900 --fixed-dt 0.0166667 "
                  "--seed 4 --record '" +
                  recording.string() + "' --trace '" + recorded.string() + "'")
                  .status,
              0);
    // The command names no scene, seed, step or frame count, so the replay has to take them from
    // the recording.
    const RunResult replay =
        Run("--headless --replay '" + recording.string() + "' --trace '" + replayed.string() + "'");
    ASSERT_EQ(replay.status, 0) << replay.err;
    const std::vector<std::string> original = Hashes(ReadTrace(recorded));
    ASSERT_EQ(original.size(), 15u);
    // Shows that the hash depends on the seed, so the match on the next line means something.
    EXPECT_NE(original, first) << "another seed, another run";
    EXPECT_EQ(Hashes(ReadTrace(replayed)), original);
}

// The job system's thread count changes nothing of a run: the bot's first night played with
// one, two and four threads gives the same state hash every second.
TEST_F(RunnerTest, OneTwoAndFourThreadsPlayTheSameRun) {
    std::vector<std::string> hashes[3];
    const int threads[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) {
        const fs::path trace = dir / ("threads" + std::to_string(threads[i]) + ".jsonl");
        const RunResult run =
            Run("--headless --scene GameScene --autoplay --frames 3000 "
                "--fixed-dt 0.0166667 --seed 1 --threads " +
                std::to_string(threads[i]) + " --trace '" + trace.string() + "'");
        ASSERT_EQ(run.status, 0) << run.err;
        hashes[i] = Hashes(ReadTrace(trace));
    }
    // 3000 frames at one hash every 60 make 50. Without this check, three empty lists would count
    // as equal.
    ASSERT_EQ(hashes[0].size(), 50u);
    EXPECT_EQ(hashes[1], hashes[0]);
    EXPECT_EQ(hashes[2], hashes[0]);
    // Zero threads is refused rather than taken as a request for a default.
    EXPECT_NE(Run("--headless --threads 0").status, 0);
}

// At 30 frames a second the bot clears the first night and shops by touch at dawn: the
// recording holds its touches and the replay presses the same buttons (the render resolution
// has been lowered twice by then).
TEST_F(RunnerTest, AReplayPressesTheButtonsTheRecordedRunTouched) {
    const fs::path recording = dir / "run.rec";
    const fs::path recorded = dir / "recorded.jsonl";
    const fs::path replayed = dir / "replayed.jsonl";
    ASSERT_EQ(Run("--headless --scene GameScene --autoplay --frames 6000 --fixed-dt 0.0333333 "
                  "--seed 1 --record '" +
                  recording.string() + "' --trace '" + recorded.string() + "'")
                  .status,
              0);
    // Without a touch in the recording, the replay below would show nothing about buttons.
    ASSERT_NE(Slurp(recording).find("touchDown"), std::string::npos);
    const RunResult replay =
        Run("--headless --replay '" + recording.string() + "' --trace '" + replayed.string() + "'");
    ASSERT_EQ(replay.status, 0) << replay.err;
    // The scenes each run went through and its hashes.
    const auto course = [](const std::vector<nlohmann::json>& events) {
        // Scene changes, purchases and hashes go into one list, so the comparison covers their
        // order among each other and not just each kind by itself.
        std::vector<std::string> out;
        for (const auto& e : events) {
            if (e["type"] == "scene") {
                out.push_back(e["name"]);
            } else if (e["type"] == "purchase") {
                out.push_back("purchase");
            } else if (e["type"] == "hash") {
                out.push_back(e["hash"]);
            }
        }
        return out;
    };
    const std::vector<std::string> original = course(ReadTrace(recorded));
    // The recorded run must have bought something, or equal courses would not prove that a
    // replayed touch reached a button.
    EXPECT_NE(std::find(original.begin(), original.end(), "purchase"), original.end())
        << "the shop's buttons were pressed";
    EXPECT_EQ(course(ReadTrace(replayed)), original);
}

// The screen decides only what is drawn: the bot's seeded run goes the same way at the
// default 1280x720, on a smaller screen of the same shape and on a phone held upright.
TEST_F(RunnerTest, TheStateHashIsTheSameAtEveryScreenSize) {
    // Plays the same seeded run at the given size and returns its hashes; an empty string leaves
    // the option out and so tests the default. The check inside is an EXPECT because an ASSERT
    // cannot be used in a function that returns a value.
    const auto hashesAt = [&](const std::string& resolution) {
        const fs::path trace = dir / ((resolution.empty() ? "default" : resolution) + ".jsonl");
        const std::string size = resolution.empty() ? "" : " --resolution " + resolution;
        EXPECT_EQ(Run("--headless --scene GameScene --autoplay --frames 1500 --fixed-dt "
                      "0.0166667 --seed 1" +
                      size + " --trace '" + trace.string() + "'")
                      .status,
                  0);
        return Hashes(ReadTrace(trace));
    };
    const std::vector<std::string> reference = hashesAt("");
    // 1500 frames at one hash every 60 make 25, so the two comparisons below cannot pass on empty
    // lists.
    ASSERT_EQ(reference.size(), 25u);
    EXPECT_EQ(hashesAt("854x480"), reference);
    EXPECT_EQ(hashesAt("540x1170"), reference);
}

}  // namespace
}  // namespace nftest
