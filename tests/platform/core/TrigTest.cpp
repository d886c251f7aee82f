// The simulation's trigonometry: pinned bits for a table of arguments (what the desktop and
// the browser must both give), the accuracy against double-precision results, the special
// cases, and the program's own sinf/cosf/atan2f being the same functions.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/core/Trig.h"

namespace nftest {
namespace {

// Holds the engine's trigonometry against three references: stored bit patterns, double-precision
// results rounded to float, and the standard float functions. Bits gives a float's 32-bit pattern,
// so a comparison through it passes only for identical results and tells -0 from 0. Ulps builds on
// it to measure how far two results lie apart. The copy by memcpy is the defined way to read the
// pattern, which a pointer cast is not.
std::uint32_t Bits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Distance in float steps (both of one sign).
int Ulps(float a, float b) {
    // Neighbouring floats of one sign have neighbouring patterns, so the difference counts the
    // steps: 1.0f is 0x3f800000 and the next float 0x3f800001, one step apart.
    return std::abs(static_cast<int>(Bits(a)) - static_cast<int>(Bits(b)));
}

TEST(TrigTest, GivesThePinnedBitsOnEveryBuild) {
    struct Row {
        float x;
        std::uint32_t sin, cos, tan;
    };
    // A change here parts every recorded run from the builds before it.
    const Row rows[] = {
        {0.5f, 0x3ef57744u, 0x3f60a940u, 0x3f0bda7bu},
        {-1.25f, 0xbf72f0a8u, 0x3ea171efu, 0xc0409ccau},
        {3.14159274f, 0xb3bbbd2eu, 0xbf800000u, 0x33bbbd2eu},
        {100.0f, 0xbf01a12eu, 0x3f5cc0eeu, 0xbf1653a7u},
        {-7777.7002f, 0x3f45d521u, 0x3f2279bbu, 0x3f9bdacbu},
        {0.00100000005f, 0x3a83126eu, 0x3f7ffff8u, 0x3a831272u},
        {0.785398185f, 0x3f3504f3u, 0x3f3504f3u, 0x3f800000u},
        {1.57079637f, 0x3f800000u, 0xb33bbd2eu, 0xcbae8a4au},
        {12345.6777f, 0xbf344b08u, 0x3f35be20u, 0xbf7df549u},
    };
    // The floats nearest to pi and its fractions are not exact, and the results show it:
    // 1.57079637 lies just past pi / 2, so its cosine is a tiny negative number instead of 0 and
    // its tangent a huge negative one.
    for (const Row& r : rows) {
        EXPECT_EQ(Bits(engine::Sin(r.x)), r.sin) << "sin " << r.x;
        EXPECT_EQ(Bits(engine::Cos(r.x)), r.cos) << "cos " << r.x;
        EXPECT_EQ(Bits(engine::Tan(r.x)), r.tan) << "tan " << r.x;
    }
    struct Inverse {
        float x;
        std::uint32_t asin, acos;
    };
    const Inverse inverses[] = {
        {0.25f, 0x3e815f4eu, 0x3fa8b807u},
        {-0.5f, 0xbf060a92u, 0x40060a92u},
        {0.999000013f, 0x3fc35650u, 0x3d37315au},
        {-1.0f, 0xbfc90fdbu, 0x40490fdbu},
    };
    for (const Inverse& r : inverses) {
        EXPECT_EQ(Bits(engine::Asin(r.x)), r.asin) << "asin " << r.x;
        EXPECT_EQ(Bits(engine::Acos(r.x)), r.acos) << "acos " << r.x;
    }
    // The arguments are y, then x. A point at (-4, 3) gives about 2.498, in the second quadrant,
    // and the third pair lands just short of -pi.
    EXPECT_EQ(Bits(engine::Atan2(-2.0f, 0.5f)), 0xbfa9b465u);
    EXPECT_EQ(Bits(engine::Atan2(3.0f, -4.0f)), 0x401fe0bbu);
    EXPECT_EQ(Bits(engine::Atan2(-0.001f, -10.0f)), 0xc0490e37u);
    EXPECT_EQ(Bits(engine::Atan(1.75f)), 0x3f869c79u);
}

TEST(TrigTest, RoundsAsTheDoublePrecisionResultDoes) {
    int worst = 0;
    for (int i = -100000; i <= 100000; ++i) {
        // Covers about -987 to 987 radians, many turns either way, so the reduction of large
        // arguments is tested as well.
        const float x = static_cast<float>(i) * 0.00987f;
        worst = std::max(worst, Ulps(engine::Sin(x), static_cast<float>(std::sin(double{x}))));
        worst = std::max(worst, Ulps(engine::Cos(x), static_cast<float>(std::cos(double{x}))));
        // Runs from -1 to 1, the whole domain of asin and acos; beyond it both would give NaN.
        const float a = static_cast<float>(i) * 1e-5f;
        worst = std::max(worst, Ulps(engine::Asin(a), static_cast<float>(std::asin(double{a}))));
        worst = std::max(worst, Ulps(engine::Acos(a), static_cast<float>(std::acos(double{a}))));
        const float y = static_cast<float>(i) * 0.0137f;
        // Changes sign near i = 1831, so the pairs pass from the right half-plane into the left.
        const float z = 1.3f - static_cast<float>(i) * 0.00071f;
        worst = std::max(
            worst, Ulps(engine::Atan2(y, z), static_cast<float>(std::atan2(double{y}, double{z}))));
    }
    // One maximum is shared by all five functions, so none of them may be more than one float step
    // off anywhere.
    EXPECT_LE(worst, 1);
}

TEST(TrigTest, SpecialCasesFollowTheCLibrary) {
    const float inf = std::numeric_limits<float>::infinity();
    const float pi = 3.14159274f;
    // NaN is unequal even to itself, so isnan is needed here.
    EXPECT_TRUE(std::isnan(engine::Sin(inf)));
    EXPECT_TRUE(std::isnan(engine::Cos(-inf)));
    EXPECT_TRUE(std::isnan(engine::Asin(1.5f)));
    EXPECT_TRUE(std::isnan(engine::Acos(-1.01f)));
    // -0.0f == 0.0f holds, so only signbit can show that the sign was kept.
    EXPECT_TRUE(std::signbit(engine::Sin(-0.0f)));
    EXPECT_EQ(engine::Cos(0.0f), 1.0f);
    // For a negative x the sign of a zero y picks the side: +0 gives pi and -0 gives -pi.
    EXPECT_EQ(engine::Atan2(0.0f, -1.0f), pi);
    EXPECT_EQ(engine::Atan2(-0.0f, -1.0f), -pi);
    EXPECT_TRUE(std::signbit(engine::Atan2(-0.0f, 1.0f)));
    EXPECT_EQ(engine::Atan2(1.0f, 0.0f), pi / 2.0f);
    EXPECT_EQ(engine::Atan2(inf, inf), pi / 4.0f);
    EXPECT_EQ(engine::Acos(1.0f), 0.0f);
}

TEST(TrigTest, TheProgramsOwnLibmFunctionsAreTheseOnes) {
    // Through volatile: the compiler must call them, not fold them.
    volatile float x = 2.345f;
    // Kept within [-1, 1] because acos and asin take it too.
    volatile float y = -0.75f;
    EXPECT_EQ(Bits(std::sin(x)), Bits(engine::Sin(x)));
    EXPECT_EQ(Bits(std::cos(x)), Bits(engine::Cos(x)));
    EXPECT_EQ(Bits(std::tan(x)), Bits(engine::Tan(x)));
    EXPECT_EQ(Bits(std::atan2(y, x)), Bits(engine::Atan2(y, x)));
    EXPECT_EQ(Bits(std::acos(y)), Bits(engine::Acos(y)));
    EXPECT_EQ(Bits(std::asin(y)), Bits(engine::Asin(y)));
}

}  // namespace
}  // namespace nftest
