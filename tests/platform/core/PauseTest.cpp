// The engine's pause: scaled time, fixed steps, delayed calls and timed destroys stand still
// while frames go on, and everything resumes exactly where it stopped; reasons overlap.

#include <gtest/gtest.h>

#include "platform/core/Trace.h"
#include "platform/tween/TweenScheduler.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

// Simulated frames are stepped through an engine while named pause reasons are switched on and
// off, and the counters, callbacks and references are read between steps. The first test splits a
// 0.5 s wait around a pause: 10 frames before it, 100 during it, then 14 plus 1 after. The second
// gives two reasons overlapping lifetimes and records the trace, since the engine runs again only
// when the last reason is cleared.
TEST(PauseTest, ScaledTimeFixedStepsDelayedCallsAndDestroysWaitAndResumeWhereTheyStopped) {
    TestEngine t;
    engine::GameObject* doomed = nullptr;
    t.LoadScene("Pause", [&](engine::Scene& s) { doomed = &s.CreateObject("Doomed"); });
    int fixedSteps = 0;
    t->AddHook(engine::FramePhase::FixedStep, [&] { ++fixedSteps; });
    bool called = false;
    engine::TweenScheduler::Of(*t).Delay(0.5f, [&called] { called = true; });
    const engine::Ref<engine::GameObject> ref(doomed);
    t->Destroy(*doomed, 0.5f);

    t.Step(10, 0.02f);  // 0.2 s
    EXPECT_EQ(fixedSteps, 10);
    t->SetPauseReason("menu", true);
    EXPECT_TRUE(t->IsPaused());
    const float time = t->time().time;
    const float unscaled = t->time().unscaledTime;
    // These 100 frames last 2 s, four times the 0.5 s wait, so a delay or destroy running on
    // unscaled time would have fired by now.
    t.Step(100, 0.02f);
    EXPECT_FLOAT_EQ(t->time().time, time);
    EXPECT_FLOAT_EQ(t->time().deltaTime, 0.0f);
    EXPECT_NEAR(t->time().unscaledTime, unscaled + 2.0f, 1e-4f) << "frames go on";
    EXPECT_EQ(t->time().frameCount, 110);
    EXPECT_EQ(fixedSteps, 10);
    EXPECT_FALSE(called);
    EXPECT_TRUE(ref);

    t->SetPauseReason("menu", false);
    t.Step(14, 0.02f);  // 0.48 s of the 0.5
    EXPECT_EQ(fixedSteps, 24);
    EXPECT_FALSE(called);
    EXPECT_TRUE(ref);
    t.Step(1, 0.02f);
    EXPECT_TRUE(called);
    EXPECT_FALSE(ref);
}

TEST(PauseTest, PausedWhileAnyReasonIsSetAndEachChangeIsTracedOnce) {
    TestEngine t;
    std::vector<std::string> events;
    // The fields are read by position: the new state first, then the reason.
    const int sink = engine::Trace::AddSink([&](const engine::TraceRecord& r) {
        if (r.type == "pause") {
            events.push_back((std::get<bool>(r.fields[0].second) ? "+" : "-") +
                             std::get<std::string>(r.fields[1].second));
        }
    });
    t->SetPauseReason("focus", true);
    t->SetPauseReason("menu", true);
    // Setting a reason that is already set must add no event.
    t->SetPauseReason("menu", true);
    t->SetPauseReason("focus", false);
    EXPECT_TRUE(t->IsPaused());
    EXPECT_TRUE(t->IsPausedFor("menu"));
    EXPECT_FALSE(t->IsPausedFor("focus"));
    // Clearing a reason that was not set must stay silent too.
    t->SetPauseReason("gamepad", false);
    t->SetPauseReason("menu", false);
    EXPECT_FALSE(t->IsPaused());
    // The sink holds a reference to the local events, so it has to go before the test returns.
    engine::Trace::RemoveSink(sink);
    EXPECT_EQ(events, (std::vector<std::string>{"+focus", "+menu", "-focus", "-menu"}));
}

}  // namespace
}  // namespace nftest
