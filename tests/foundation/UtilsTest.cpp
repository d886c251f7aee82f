/*
 * Checks delayed actions scheduled through Utils, with time advanced by hand by stepping a test
 * engine. Due actions run during a later step, earliest expiry first and once each. An action tied
 * to an owner object is dropped when that owner is destroyed first.
 */
#include "foundation/Utils.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "support/TestEngine.h"

namespace {

class UtilsTest : public testing::Test {
  protected:
    nftest::TestEngine testEngine;
    std::vector<std::string> ran;
};

TEST_F(UtilsTest, ActionsRunOnceInTheOrderTheirDelaysExpire) {
    Utils::Instance().PerformFunctionWithDelay(
        *testEngine, [this] { ran.push_back("3s"); }, 3.0f);
    Utils::Instance().PerformFunctionWithDelay(
        *testEngine, [this] { ran.push_back("1s"); }, 1.0f);

    // A step is 0.02 s. The checks sit 0.1 s away from the 1 s and 3 s delays, so rounding cannot
    // decide them.
    testEngine.Step(45);  // 0.9 s
    EXPECT_TRUE(ran.empty());
    testEngine.Step(10);  // 1.1 s
    EXPECT_EQ(ran, (std::vector<std::string>{"1s"}));
    testEngine.Step(100);  // 3.1 s
    EXPECT_EQ(ran, (std::vector<std::string>{"1s", "3s"}));
    testEngine.Step(100);
    EXPECT_EQ(ran.size(), 2u) << "each runs once";
}

TEST_F(UtilsTest, NeverRunsInsideTheSchedulingCall) {
    Utils::Instance().PerformFunctionWithDelay(
        *testEngine, [this] { ran.push_back("short"); }, 0.01f);
    Utils::Instance().PerformFunctionWithDelay(
        *testEngine, [this] { ran.push_back("zero"); }, 0.0f);
    EXPECT_TRUE(ran.empty());
    // Scheduled between frames, they run from the next frame's update, soonest first.
    testEngine.Step(1);
    // One step of 0.02 s passes both delays, and the order follows expiry, not scheduling.
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "short"}));
}

TEST_F(UtilsTest, DestroyedOwnerDropsItsPendingAction) {
    std::optional<engine::Object> owner;
    owner.emplace();
    engine::Object survivor;
    Utils::Instance().PerformFunctionWithDelay(
        *testEngine, *owner, [this] { ran.push_back("owner"); }, 0.5f);
    Utils::Instance().PerformFunctionWithDelay(
        *testEngine, survivor, [this] { ran.push_back("survivor"); }, 0.5f);
    testEngine.Step(10);
    // The owner goes after 0.2 s, before its action is due at 0.5 s; the next 20 steps reach 0.6
    // s.
    owner.reset();
    testEngine.Step(20);
    EXPECT_EQ(ran, (std::vector<std::string>{"survivor"}));
}

}  // namespace
