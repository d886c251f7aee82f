// Camera-facing strips and sprites for lines, trails and particles.

#include <gtest/gtest.h>

#include "platform/render/RibbonBuilder.h"

namespace nftest {
namespace {

using engine::Color;
using engine::RibbonBuilder;
using engine::RibbonVertex;
using engine::Vec3;

TEST(RibbonBuilderTest, StripsFaceTheEyeAtTheirWidth) {
    std::vector<RibbonVertex> out;
    const std::vector<Vec3> points = {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}};
    const Color red{1, 0, 0, 0.5f};
    RibbonBuilder::AddStrip(out, points, {0.2f, 0.2f, 0.1f}, {red, red, red}, {0, 10, 5});
    ASSERT_EQ(out.size(), 12u);  // two segments, two triangles each
    for (const RibbonVertex& v : out) {
        // Seen from above the strip spreads sideways (X), never toward the eye.
        EXPECT_NEAR(v.position.y, 0.0f, 1e-5f);
        EXPECT_EQ(v.color, engine::Vec4(0.5f, 0.0f, 0.0f, 0.5f));  // premultiplied
        EXPECT_EQ(std::abs(v.edge.y), 1.0f);
    }
    EXPECT_NEAR(std::abs(out[0].position.x), 0.1f, 1e-5f);   // half of 0.2 at the start
    EXPECT_NEAR(std::abs(out[8].position.x), 0.05f, 1e-5f);  // half of 0.1 at the end
}

TEST(RibbonBuilderTest, FarPointsKeepAMinimumWidth) {
    std::vector<RibbonVertex> out;
    const Color c{1, 1, 1, 1};
    RibbonBuilder::AddStrip(out, {{0, 0, 100}, {1, 0, 100}}, {0.001f, 0.001f}, {c, c}, {0, 0, 0},
                            0.01f);
    ASSERT_EQ(out.size(), 6u);
    EXPECT_NEAR(engine::Magnitude(out[0].position - out[1].position), 1.0f, 1e-3f);
}

TEST(RibbonBuilderTest, TooFewPointsAddNothingAndSpritesAreSquares) {
    std::vector<RibbonVertex> out;
    const Color c{1, 1, 1, 1};
    RibbonBuilder::AddStrip(out, {{0, 0, 0}}, {1.0f}, {c}, {0, 0, -5});
    EXPECT_TRUE(out.empty());
    RibbonBuilder::AddBillboard(out, {0, 0, 0}, 2.0f, c, {1, 0, 0}, {0, 1, 0});
    ASSERT_EQ(out.size(), 6u);
    for (const RibbonVertex& v : out) {
        EXPECT_EQ(std::abs(v.position.x), 1.0f);
        EXPECT_EQ(std::abs(v.position.y), 1.0f);
        EXPECT_EQ(v.position.z, 0.0f);
    }
}

}  // namespace
}  // namespace nftest
