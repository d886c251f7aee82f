// Delayed calls and tweens, advanced by scaled frame time.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/core/InlineCallback.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenScheduler.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::TweenScheduler;

TEST(TweenSchedulerTest, DelayedCallsRunInTheOrderTheirDelaysExpire) {
    TestEngine t;
    std::vector<std::string> order;
    auto& tweens = TweenScheduler::Of(*t);
    tweens.Delay(3.0f, [&] { order.push_back("three"); });
    tweens.Delay(1.0f, [&] { order.push_back("one"); });
    // 60 frames of 0.02 s come to 1.2 s, past the 1 s delay only; the 100 after them reach 3.2 s.
    // The longer delay is scheduled first, so running in scheduling order would show up here.
    t.Step(60, 0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"one"}));
    t.Step(100, 0.02f);
    EXPECT_EQ(order, (std::vector<std::string>{"one", "three"}));
}

TEST(TweenSchedulerTest, CallsDueInOneLongFrameRunInDueOrder) {
    TestEngine t;
    std::vector<int> order;
    auto& tweens = TweenScheduler::Of(*t);
    tweens.Delay(0.2f, [&] { order.push_back(2); });
    tweens.Delay(0.1f, [&] { order.push_back(1); });
    t.Step(1, 0.02f);  // the frame that scheduled them
    // This frame carries both delays past their end at once. The 0.2 s call was scheduled first,
    // so the expected {1, 2} can only come from ordering by due time.
    t.Step(1, 0.25f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(TweenSchedulerTest, AShortDelayNeverRunsInsideTheSchedulingCallOrItsFrame) {
    TestEngine t;
    int calls = 0;
    bool scheduled = false;
    // Schedule from inside a frame, as components do.
    t->AddHook(engine::FramePhase::Input, [&] {
        // The hook runs in each frame, so the flag keeps it to one Delay. Without it every step
        // would add a call and the final count of 1 would not hold.
        if (!scheduled) {
            scheduled = true;
            // 0.01 s is shorter than the 0.02 s frame, so the delay would already have expired if
            // the scheduling frame's own time counted towards it.
            TweenScheduler::Of(*t).Delay(0.01f, [&] { ++calls; });
            EXPECT_EQ(calls, 0);
        }
    });
    t.Step(1, 0.02f);
    EXPECT_EQ(calls, 0) << "not in the frame that scheduled it";
    t.Step(1, 0.02f);
    EXPECT_EQ(calls, 1);
    t.Step(5, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST(TweenSchedulerTest, ADelayScheduledBetweenFramesCountsFromThen) {
    TestEngine t;
    int calls = 0;
    TweenScheduler::Of(*t).Delay(1.0f, [&] { ++calls; });
    // 49 frames reach 0.98 s, just short of the delay. The two after them reach 1.02 s, which
    // leaves room for rounding in the sum of 0.02 s steps.
    t.Step(49, 0.02f);
    EXPECT_EQ(calls, 0);
    t.Step(2, 0.02f);
    EXPECT_EQ(calls, 1);
}

// On 0.25 s frames a delay, a tween and an interval of whole quarters end exactly on a frame:
// that frame finishes them, not the next.
TEST(TweenSchedulerTest, WhatEndsExactlyOnAFrameFinishesInThatFrame) {
    TestEngine t;
    auto& tweens = TweenScheduler::Of(*t);
    int frame = 0;
    int delayDone = 0;
    int tweenDone = 0;
    int intervalDone = 0;
    float value = 1.0f;
    // The callbacks capture `frame` by reference and so note the loop's value at the moment they
    // run: 1.0 s / 0.25 s gives frame 4, and the 0.5 s interval gives frame 2.
    tweens.Delay(1.0f, [&] { delayDone = frame; });
    auto tween = tweens.To([&] { return value; }, [&](float v) { value = v; }, 0.0f, 1.0f);
    tweens.CreateSequence().AppendInterval(0.5f).AppendCallback([&] { intervalDone = frame; });
    // Counting starts at 1 because 0 stands for "not finished yet" in the three result variables.
    // 0.25 is exact in binary, so the sums carry no rounding error and the values can be compared
    // with EXPECT_EQ.
    for (frame = 1; frame <= 6; ++frame) {
        t.Step(1, 0.25f);
        if (frame == 2) {
            EXPECT_EQ(value, 0.5f) << "halfway";
        }
        // This tween has no completion callback, so its end is the first frame after which the
        // handle reports it inactive; the zero check keeps later frames from overwriting that.
        if (tweenDone == 0 && !tween.IsActive()) {
            tweenDone = frame;
        }
    }
    EXPECT_EQ(delayDone, 4);
    EXPECT_EQ(tweenDone, 4);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(intervalDone, 2);
}

TEST(TweenSchedulerTest, ScaledTimeDrivesDelays) {
    TestEngine t;
    int calls = 0;
    TweenScheduler::Of(*t).Delay(0.5f, [&] { ++calls; });
    t->time().timeScale = 0.0f;
    // Two seconds of frames at scale 0 add nothing to the 0.5 s delay. At scale 2, 14 frames then
    // count as 14 * 0.02 * 2 = 0.56 s, enough to finish it.
    t.Step(100, 0.02f);
    EXPECT_EQ(calls, 0);
    t->time().timeScale = 2.0f;
    t.Step(14, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST(TweenSchedulerTest, ACallbackWhoseOwnerIsDestroyedNeverRuns) {
    TestEngine t;
    engine::GameObject* owner = nullptr;
    t.LoadScene("Owner", [&](engine::Scene& s) { owner = &s.CreateObject("Zombie"); });
    int calls = 0;
    // The third argument ties the call to the object. The steps below cover 1 s, twice the delay,
    // and the active count must drop to 0 as well: the entry is discarded, not kept waiting.
    TweenScheduler::Of(*t).Delay(
        0.5f, [&] { ++calls; }, engine::Ref<engine::Object>(owner));
    t->Destroy(*owner);
    t.Step(50, 0.02f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(TweenScheduler::Of(*t).ActiveCount(), 0u);
}

TEST(TweenSchedulerTest, FloatTweenEasesFromTheValueAtItsStartToTheTarget) {
    TestEngine t;
    float intensity = 1.0f;
    auto handle = TweenScheduler::Of(*t).To([&] { return intensity; },
                                            [&](float v) { intensity = v; }, 0.0f, 1.0f);
    // A linear fall from 1 to 0 over 1 s loses 0.02 in each frame: 0.98 after one, 0.5 after 25.
    // The 55 frames in all overshoot the end, where the value must be exactly the target.
    t.Step(1, 0.02f);
    EXPECT_NEAR(intensity, 0.98f, 1e-5f) << "the start value is read when the tween begins";
    t.Step(24, 0.02f);
    EXPECT_NEAR(intensity, 0.5f, 1e-4f);
    t.Step(30, 0.02f);
    EXPECT_EQ(intensity, 0.0f);
    EXPECT_FALSE(handle.IsActive());
}

TEST(TweenSchedulerTest, SequencesRunTheirStepsInOrderAndCanBeKilled) {
    TestEngine t;
    std::vector<std::string> steps;
    auto& tweens = TweenScheduler::Of(*t);
    tweens.CreateSequence()
        .AppendCallback([&] { steps.push_back("a"); })
        .AppendInterval(0.1f)
        .AppendCallback([&] { steps.push_back("b"); })
        .OnComplete([&] { steps.push_back("done"); });
    auto killed = tweens.CreateSequence().AppendCallback([&] { steps.push_back("never"); });
    killed.SetDelay(0.05f);
    // Killed before any frame has run. The 0.2 s stepped below would cover its 0.05 s delay, so
    // only the kill keeps "never" out of the list.
    killed.handle().Kill();
    t.Step(10, 0.02f);
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "done"}));
}

TEST(TweenSchedulerTest, AFinishedTweensHandleStaysDeadWhenItsRoomIsReused) {
    TestEngine t;
    auto& tweens = TweenScheduler::Of(*t);
    int first = 0;
    int second = 0;
    const engine::TweenHandle old = tweens.Delay(0.01f, [&] { ++first; });
    t.Step(2, 0.02f);
    ASSERT_EQ(first, 1);
    // Scheduled only after the first tween has finished, so its storage may be the one the old
    // handle referred to.
    const engine::TweenHandle next = tweens.Delay(0.01f, [&] { ++second; });
    EXPECT_FALSE(old.IsActive());
    // `old` is const, so Kill goes through a copy, which refers to the same finished tween.
    engine::TweenHandle(old).Kill();  // must not reach the new tween
    EXPECT_TRUE(next.IsActive());
    t.Step(2, 0.02f);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 1);
}

// Captures are moved with the callback and released exactly once, in place or on the heap.
TEST(TweenSchedulerTest, InlineCallbacksKeepTheirCapturesAliveUntilReleased) {
    auto token = std::make_shared<int>(0);
    {
        engine::InlineCallback small([token] { ++*token; });
        // The array makes this capture over 100 bytes, against a lone shared_ptr in `small`, so
        // both a small and a large capture are moved and released.
        std::array<char, 100> big{};
        engine::InlineCallback large([token, big] { *token += 10 + big[0]; });
        EXPECT_EQ(token.use_count(), 3);
        engine::InlineCallback moved = std::move(small);
        engine::InlineCallback movedLarge = std::move(large);
        EXPECT_FALSE(small);
        EXPECT_FALSE(large);
        moved();
        movedLarge();
        // `moved` adds 1 and `movedLarge` adds 10 + 0. The use count is still 3, the local token
        // and one per callback, so the moves left no extra copy behind.
        EXPECT_EQ(*token, 11);
        EXPECT_EQ(token.use_count(), 3);
        EXPECT_FALSE(engine::InlineCallback(std::function<void()>{})) << "empty stays empty";
    }
    EXPECT_EQ(token.use_count(), 1);
}

}  // namespace
}  // namespace nftest
