// A wave's clock: begin, countdown and end of preparation, then spawn requests spaced by the
// wave clock; the weighted kind draw and its boundaries.

#include "waves/Wave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

// Ticks a wave with a fixed frame time and records which event each call raised.
class WaveTest : public testing::Test {
  protected:
    // Each handler turns its event into a short word through Note, so a test can compare what a
    // whole run of calls raised as plain strings.
    void SetUp() override {
        listener = &t.scene().CreateObject("Listener");
        wave.onWavePrepareBegin.Subscribe(*listener, [this](Quorvel::Wave&) { Note("begin"); });
        wave.onWavePrepareEnd.Subscribe(*listener, [this](Quorvel::Wave&) { Note("end"); });
        wave.onWavePrepareUpdate.Subscribe(*listener,
                                           [this](Quorvel::Wave&, float elapsed, float length) {
                                               Note("update");
                                               updates.push_back(elapsed);
                                               // Checked on every countdown call: the length passed
                                               // along is the wave's default preparation time,
                                               // which no test here changes.
                                               EXPECT_EQ(length, 6.0f);
                                           });
        wave.onSpawnZombie.Subscribe(*listener, [this] { Note("spawn"); });
    }
    // The empty entry goes in before Update, so a call that raises nothing still leaves "" and the
    // index in events stays equal to the call number minus one.
    void Tick(float dt) {
        events.emplace_back();
        wave.Update(dt);
    }
    // Needs an entry made by Tick, since back() on an empty vector is undefined. Two events in one
    // call are joined, as in "spawn+spawn", so a doubled request cannot pass for a single one.
    void Note(const char* what) {
        if (!events.back().empty()) {
            events.back() += "+";
        }
        events.back() += what;
    }

    // Declared before the wave, so the engine and its listener object are still there when the
    // wave is destroyed.
    TestEngine t;
    engine::GameObject* listener = nullptr;
    Quorvel::Wave wave;
    std::vector<std::string> events;  // one entry per Update call ("" when nothing was raised)
    std::vector<float> updates;
};

TEST_F(WaveTest, ANewWaveHoldsItsDefaults) {
    EXPECT_EQ(wave.waveTime, 0.0f);
    EXPECT_EQ(wave.spawnColdTime, 0.5f);
    EXPECT_EQ(wave.WeakWeight() + wave.StrongWeight() + wave.TankWeight(), 0);
    EXPECT_EQ(wave.WavePrepareTime(), 6.0f);
    EXPECT_EQ(wave.WaveElapsedTime(), 0.0f);
}

struct Cadence {
    float dt;
    int updates;            // countdown calls between begin and end
    float firstSpawnClock;  // wave clock at the first spawn-phase call
};

// WaveTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class WaveCadenceTest : public WaveTest, public testing::WithParamInterface<Cadence> {};

TEST_P(WaveCadenceTest, BeginCountdownEndThenSpawning) {
    const Cadence c = GetParam();
    wave.waveTime = 1000.0f;
    // Far longer than the run, which shows that the first request does not wait for the spawn
    // interval.
    wave.spawnColdTime = 100.0f;
    // One begin, the countdown, one end and one spawn call: 25 calls at 0.25 s, 361 at 1/60 s.
    const int calls = 1 + c.updates + 1 + 1;
    for (int i = 0; i < calls; ++i) {
        Tick(c.dt);
    }
    ASSERT_EQ(events.size(), static_cast<std::size_t>(calls));
    EXPECT_EQ(events.front(), "begin");
    for (int i = 1; i <= c.updates; ++i) {
        EXPECT_EQ(events[static_cast<std::size_t>(i)], "update") << "call " << i + 1;
    }
    EXPECT_EQ(events[static_cast<std::size_t>(c.updates + 1)], "end");
    EXPECT_EQ(events.back(), "spawn") << "the first spawn-phase frame asks for a zombie";
    // Adding 1/60 repeatedly rounds, hence the tolerant comparison here and the lower bound on the
    // preparation time below.
    EXPECT_FLOAT_EQ(wave.WaveElapsedTime(), c.firstSpawnClock);
    EXPECT_GE(wave.WavePrepareElapsed(), 6.0f);
}

INSTANTIATE_TEST_SUITE_P(Frames, WaveCadenceTest,
                         testing::Values(Cadence{0.25f, 22, 0.75f},
                                         Cadence{1.0f / 60.0f, 358, 3.0f / 60.0f}));

TEST_F(WaveTest, QuarterSecondCountdownReportsEachNewElapsedValue) {
    // Call 1 raises begin at 0.25, calls 2 to 23 report 0.5 to 5.75, and call 24 reaches 6.0 and
    // raises end instead of an update.
    for (int i = 0; i < 24; ++i) {
        Tick(0.25f);
    }
    ASSERT_EQ(updates.size(), 22u);
    EXPECT_EQ(updates.front(), 0.5f);
    EXPECT_EQ(updates.back(), 5.75f);
    EXPECT_EQ(wave.WaveElapsedTime(), 0.5f) << "the clock stands still during the countdown";
}

TEST_F(WaveTest, SpawnRequestsNeedTheClockStrictlyPastTheDueTime) {
    wave.waveTime = 1000.0f;
    wave.spawnColdTime = 0.5f;
    // These 24 calls use up the preparation and leave the clock at 0.5, so the next call is the
    // first spawn frame.
    for (int i = 0; i < 24; ++i) {
        Tick(0.25f);
    }
    events.clear();
    // The next due time counts from the clock at the request, not from the old due time: 1.5 + 0.5
    // = 2.0, so the third request comes at 2.25. Counting from 1.25 would bring it at 2.0.
    for (int i = 0; i < 9; ++i) {
        Tick(0.25f);
    }
    // Due at 0.75 + 0.5 = 1.25: 1.25 is not past it, 1.5 is; so every third frame.
    EXPECT_EQ(events,
              (std::vector<std::string>{"spawn", "", "", "spawn", "", "", "spawn", "", ""}));
}

TEST_F(WaveTest, AnIntervalBelowOneFrameGivesExactlyOneRequestPerFrame) {
    wave.waveTime = 1000.0f;
    // Far shorter than a frame, so many intervals pass in each call; a loop catching up on them
    // would show as joined "spawn" words.
    wave.spawnColdTime = 1.4901161e-8f;
    for (int i = 0; i < 361; ++i) {
        Tick(1.0f / 60.0f);
    }
    events.clear();
    for (int i = 0; i < 5; ++i) {
        Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(events, std::vector<std::string>(5, "spawn"));
}

TEST_F(WaveTest, FinishedOnlyOnceTheClockExceedsTheWaveTime) {
    wave.waveTime = 0.75f;  // begin 0.25, end 0.5, first spawn frame 0.75
    // The 25th call puts the clock exactly on the limit. Quarters add without rounding in binary,
    // so equality can be tested.
    for (int i = 0; i < 25; ++i) {
        Tick(0.25f);
    }
    EXPECT_EQ(wave.WaveElapsedTime(), 0.75f);
    EXPECT_FALSE(wave.IsFinished());
    Tick(0.25f);
    EXPECT_TRUE(wave.IsFinished());
}

TEST_F(WaveTest, WithoutSubscribersTheTimersStillAdvance) {
    Quorvel::Wave bare;
    bare.waveTime = 10.0f;
    // 24 calls complete the preparation with the clock at 0.5; the other six add 1.5, giving 2.0.
    for (int i = 0; i < 30; ++i) {
        bare.Update(0.25f);
    }
    EXPECT_EQ(bare.WavePrepareElapsed(), 6.0f);
    EXPECT_EQ(bare.WaveElapsedTime(), 2.0f);
}

struct Draw {
    int weak, strong, tank;
    int r;
    enemy_type kind;
};

class WaveDrawTest : public testing::TestWithParam<Draw> {};

TEST_P(WaveDrawTest, WeightBoundaries) {
    const Draw d = GetParam();
    Quorvel::Wave wave;
    wave.WeakWeight(d.weak);
    wave.StrongWeight(d.strong);
    wave.TankWeight(d.tank);
    EXPECT_EQ(wave.ZombieTypeForDraw(d.r), d.kind) << d.r;
}

// Upper bounds are inclusive and cumulative: with 600, 200 and 100, weak takes r up to 600, strong
// up to 800 and tank the rest. A draw of 0 therefore gives weak even when its weight is 0.
INSTANTIATE_TEST_SUITE_P(Weights, WaveDrawTest,
                         testing::Values(Draw{0, 0, 0, 0, enemy_type_zombie_weak},
                                         Draw{600, 200, 100, 0, enemy_type_zombie_weak},
                                         Draw{600, 200, 100, 600, enemy_type_zombie_weak},
                                         Draw{600, 200, 100, 601, enemy_type_zombie_strong},
                                         Draw{600, 200, 100, 800, enemy_type_zombie_strong},
                                         Draw{600, 200, 100, 801, enemy_type_zombie_tank},
                                         Draw{600, 200, 100, 899, enemy_type_zombie_tank},
                                         Draw{0, 0, 10, 0, enemy_type_zombie_weak},
                                         Draw{0, 0, 10, 1, enemy_type_zombie_tank},
                                         Draw{0, 5, 0, 0, enemy_type_zombie_weak},
                                         Draw{0, 5, 0, 4, enemy_type_zombie_strong}));

TEST(WaveDraw, AllWeightsZeroAlwaysDrawsWeak) {
    TestEngine t;
    Quorvel::Wave wave;
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(wave.GenerateZombieType(t->random()), enemy_type_zombie_weak);
    }
}

}  // namespace
}  // namespace nftest
