// The random generator's range rules and its fixed sequence for a seed.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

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

TEST(RandomTest, FloatDrawsForASeedAreTheSameBitsOnEveryBuild) {
    // Replays recorded by one build (gcc, clang, sanitizers) play back on another only if
    // every float draw matches to the bit, so the patterns are compared, not the values.
    struct Draw {
        bool unit;  // Value(), else Range(min, max)
        float min;
        float max;
        std::uint32_t bits;
    };
    // The last four take a span float cannot hold exactly: worked out in double the last two
    // round differently, with a fused multiply-add the second.
    const Draw draws[] = {
        {true, 0, 0, 0x3f4b7388u},           {true, 0, 0, 0x3f51221du},
        {true, 0, 0, 0x3f530a49u},           {true, 0, 0, 0x3f1025c7u},
        {false, -3.5f, 12.25f, 0x4114276bu}, {false, -3.5f, 12.25f, 0x406ea2b0u},
        {false, -3.5f, 12.25f, 0x3fba5368u}, {false, -3.5f, 12.25f, 0xc021212du},
        {false, 1.0f, -1.0f, 0xbf2abf7au},   {false, 1.0f, -1.0f, 0xbf43f1c6u},
        {false, -7.3f, 0.9f, 0xc0dc8de8u},   {false, -7.3f, 0.9f, 0xc0170304u},
        {false, -7.3f, 0.9f, 0xc01b5f7cu},   {false, -7.3f, 0.9f, 0xc076a1d3u},
    };
    engine::Random random(42);
    int n = 0;
    for (const Draw& d : draws) {
        const float v = d.unit ? random.Value() : random.Range(d.min, d.max);
        EXPECT_EQ(std::bit_cast<std::uint32_t>(v), d.bits) << "draw " << n << " gave " << v;
        ++n;
    }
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
