// Nearest points of a segment and a box: an upright segment (a character's capsule) takes a
// direct solution, whose distance must agree with the general search run on the same
// segment tilted by a hair, and whose points lie on the segment and the box at that distance
// (where the two overlap in height any of the equally near pairs will do).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/ShapeMath.h"

namespace nftest {
namespace {

using engine::Quat;
using engine::Vec3;

TEST(ShapeMathTest, UprightSegmentAgainstABoxMatchesTheGeneralSearch) {
    struct Case {
        const char* name;
        Vec3 p;
        Vec3 q;
        Quat rotation;
    };
    const Quat yawed = engine::AngleAxis(30.0f, engine::Up());
    const Case cases[] = {
        {"standing on the top", {0.3f, 1.5f, 0.2f}, {0.3f, 2.5f, 0.2f}, Quat(1, 0, 0, 0)},
        {"under the bottom", {0.3f, -3.0f, 0.2f}, {0.3f, -2.0f, 0.2f}, Quat(1, 0, 0, 0)},
        {"beside, overlapping in height",
         {2.5f, -0.5f, 0.0f},
         {2.5f, 1.8f, 0.0f},
         Quat(1, 0, 0, 0)},
        {"beside a corner, above", {2.5f, 1.4f, 3.0f}, {2.5f, 2.4f, 3.0f}, Quat(1, 0, 0, 0)},
        {"pointing down", {2.5f, 1.8f, 0.0f}, {2.5f, -0.5f, 0.0f}, Quat(1, 0, 0, 0)},
        {"inside", {0.2f, -0.2f, 0.1f}, {0.2f, 0.4f, 0.1f}, Quat(1, 0, 0, 0)},
        {"beside a turned box", {2.2f, 0.0f, 1.0f}, {2.2f, 1.5f, 1.0f}, yawed},
        {"on a turned box", {0.5f, 1.3f, 0.5f}, {0.5f, 2.3f, 0.5f}, yawed},
    };
    const Vec3 center(0.0f, 0.0f, 0.0f);
    const Vec3 half(2.0f, 1.0f, 1.5f);
    for (const Case& c : cases) {
        Vec3 onSegment;
        Vec3 onBox;
        const float direct =
            engine::shape::ClosestSegmentBox(c.p, c.q, center, c.rotation, half, onSegment, onBox);
        Vec3 tiltedSegment;
        Vec3 tiltedBox;
        const float searched = engine::shape::ClosestSegmentBox(
            c.p, c.q + Vec3(1e-4f, 0.0f, 0.0f), center, c.rotation, half, tiltedSegment, tiltedBox);
        EXPECT_NEAR(direct, searched, 1e-3f) << c.name;
        EXPECT_NEAR(engine::SqrMagnitude(onSegment - onBox), direct, 1e-4f) << c.name;
        // On the segment: straight below or above p, between its ends.
        EXPECT_NEAR(onSegment.x, c.p.x, 1e-5f) << c.name;
        EXPECT_NEAR(onSegment.z, c.p.z, 1e-5f) << c.name;
        EXPECT_GE(onSegment.y, std::min(c.p.y, c.q.y) - 1e-5f) << c.name;
        EXPECT_LE(onSegment.y, std::max(c.p.y, c.q.y) + 1e-5f) << c.name;
        // In the box.
        const Vec3 local = glm::conjugate(c.rotation) * (onBox - center);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(local[axis]), half[axis] + 1e-4f) << c.name << " axis " << axis;
        }
    }
}

}  // namespace
}  // namespace nftest
