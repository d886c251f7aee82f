// The authoring gizmos: what each draws, the enabled and sphere switches of the control
// point, and the drawer's colour left as it was.

#include <gtest/gtest.h>

#include "editor/AnchorPoint.h"
#include "editor/ControlPoints.h"
#include "editor/GizmoPoint.h"
#include "platform/core/Scene.h"
#include "platform/render/GizmoDrawer.h"
#include "support/TestEngine.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::Color;
using engine::Vec3;

// Calls OnDrawGizmos by hand on components placed in a small scene, then reads back the lines and
// spheres the drawer recorded, without stepping a frame. Each test keeps the component pointers
// from its LoadScene callback and sets their fields before drawing. The drawer starts with this
// colour, which differs from those the gizmos are expected to draw in, so one left behind would
// show.
constexpr Color kBefore{0.1f, 0.2f, 0.3f, 0.4f};

TEST(ControlPointsTest, ArrowsSphereAndEnabledFlag) {
    struct Case {
        const char* name;
        bool enabled;
        bool spherePoint;
        std::size_t lines;
        std::size_t spheres;
    };
    // An arrow is five lines, a shaft and four for its head, so three arrows give 15. The last row
    // keeps spherePoint on to show that disabling the component hides the sphere too.
    const Case cases[] = {
        {"enabled with sphere", true, true, 15, 1},
        {"enabled without sphere", true, false, 15, 0},
        {"disabled", false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        ControlPoints* points = nullptr;
        t.LoadScene("Points", [&](engine::Scene& s) {
            auto& o = s.CreateObject("Control");
            o.transform().SetPosition({1, 2, 3});
            // Turned a quarter about Y: forward is +X, right is -Z.
            o.transform().SetEulerAngles({0, 90, 0});
            points = &o.AddComponent<ControlPoints>();
        });
        points->spherePoint = c.spherePoint;
        points->SetEnabled(c.enabled);
        engine::GizmoDrawer gizmos;
        gizmos.color = kBefore;
        points->OnDrawGizmos(gizmos);
        EXPECT_EQ(gizmos.color, kBefore);
        // Fatal on a mismatch, because the code below indexes into both lists.
        ASSERT_EQ(gizmos.lines().size(), c.lines);
        ASSERT_EQ(gizmos.spheres().size(), c.spheres);
        if (c.spheres == 1) {
            const auto& sphere = gizmos.spheres()[0];
            ExpectNear(sphere.center, {1, 2, 3}, "sphere centre");
            EXPECT_FLOAT_EQ(sphere.radius, 0.05f);
            EXPECT_EQ(sphere.color, (Color{0, 0, 0, 0.1f}));
        }
        if (c.lines == 15) {
            const auto& lines = gizmos.lines();
            // Forward shaft and its first head line (tip to 0.8 forward + 0.2 up), in blue.
            ExpectNear(lines[0].from, {1, 2, 3}, "forward shaft start");
            ExpectNear(lines[0].to, {1.5f, 2, 3}, "forward tip");
            // Arrows are 0.5 long, so the head line ends at x = 1 + 0.5 * 0.8 = 1.4 and y = 2 +
            // 0.5 * 0.2 = 2.1.
            ExpectNear(lines[1].to, {1.4f, 2.1f, 3}, "forward head");
            EXPECT_EQ(lines[4].color, (Color{0, 0, 1, 1}));
            ExpectNear(lines[5].to, {1, 2.5f, 3}, "up tip");
            EXPECT_EQ(lines[9].color, (Color{0, 1, 0, 1}));
            ExpectNear(lines[10].to, {1, 2, 2.5f}, "right tip");
            EXPECT_EQ(lines[14].color, (Color{1, 0, 0, 1}));
        }
    }
}

TEST(GizmoPointTest, RedSphereOfItsRadiusAndTheColourKept) {
    TestEngine t;
    GizmoPoint* point = nullptr;
    AnchorPoint* anchor = nullptr;
    t.LoadScene("Points", [&](engine::Scene& s) {
        auto& o = s.CreateObject("Point");
        o.transform().SetPosition({-2, 0, 5});
        point = &o.AddComponent<GizmoPoint>();
        anchor = &o.AddComponent<AnchorPoint>();
    });
    point->radius = 1.5f;
    engine::GizmoDrawer gizmos;
    gizmos.color = kBefore;
    point->OnDrawGizmos(gizmos);
    anchor->OnDrawGizmos(gizmos);
    EXPECT_EQ(gizmos.color, kBefore);
    EXPECT_TRUE(gizmos.lines().empty());
    // Both components were given the same drawer, so a single sphere with radius 1.5 is the
    // GizmoPoint's and the AnchorPoint adds none.
    ASSERT_EQ(gizmos.spheres().size(), 1u);
    ExpectNear(gizmos.spheres()[0].center, {-2, 0, 5});
    EXPECT_EQ(gizmos.spheres()[0].radius, 1.5f);
    EXPECT_FALSE(gizmos.spheres()[0].wire);
    EXPECT_EQ(gizmos.spheres()[0].color, (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace nftest
