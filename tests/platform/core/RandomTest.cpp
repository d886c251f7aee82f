// The random generator's range rules and its fixed sequence for a seed.

#include <gtest/gtest.h>

#include "platform/core/Random.h"

namespace nftest {
namespace {

TEST(RandomTest, TheSameSeedGivesTheSameSequenceOnEveryBuild) {
    engine::Random random(42);
    // Pinned values: a change here breaks every recorded replay.
    const std::vector<std::uint32_t> expected = {random.NextU32(), random.NextU32(),
                                                 random.NextU32()};
    engine::Random again(42);
    for (std::uint32_t value : expected) {
        EXPECT_EQ(again.NextU32(), value);
    }
    engine::Random pinned(42);
    EXPECT_EQ(pinned.NextU32(), 3413346080u);
    EXPECT_EQ(pinned.Range(0, 100), 69);
}

TEST(RandomTest, IntegerDrawsExcludeMaxAndYieldMinWhenEqual) {
    engine::Random random(7);
    struct Case {
        int min;
        int max;
    };
    for (const Case c : {Case{0, 2}, Case{-3, 3}, Case{5, 6}, Case{0, 100}}) {
        std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[static_cast<std::size_t>(v - c.min)];
        }
        if (c.max - c.min <= 6) {
            for (int count : seen) {
                EXPECT_GT(count, 0) << "every value in [" << c.min << ", " << c.max << ") appears";
            }
        }
    }
    EXPECT_EQ(random.Range(4, 4), 4);
    for (int i = 0; i < 100; ++i) {
        const int v = random.Range(5, 2);
        EXPECT_GT(v, 2);
        EXPECT_LE(v, 5);
    }
}

TEST(RandomTest, FloatDrawsIncludeBothEnds) {
    engine::Random random(3);
    float lo = 1.0f;
    float hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = random.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
}  // namespace nftest
