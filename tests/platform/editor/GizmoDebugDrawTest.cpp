// Physics debug drawing through the gizmo drawer: a solid box and a trigger box outlined by
// their twelve edges, each in its own colour, and the drawer's colour left as it was.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/editor/GizmoDebugDraw.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/GizmoDrawer.h"
#include "support/TestEngine.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::Color;
using engine::Vec3;

TEST(GizmoDebugDrawTest, BoxAndTriggerOutlinesInTheirColours) {
    TestEngine t;
    t.LoadScene("Boxes", [&](engine::Scene& s) {
        auto& wall = s.CreateObject("Wall");
        wall.transform().SetPosition({0, 1, 0});
        wall.AddComponent<engine::BoxCollider>().size = {2, 2, 4};
        auto& zone = s.CreateObject("Zone");
        zone.transform().SetPosition({10, 0, 0});
        auto& trigger = zone.AddComponent<engine::BoxCollider>();
        trigger.isTrigger = true;
    });
    t.Step();

    engine::GizmoDrawer gizmos;
    const Color before{0.1f, 0.2f, 0.3f, 0.4f};
    gizmos.color = before;
    engine::GizmoDebugDraw::DrawWorlds(*t, gizmos, {.colliders = true, .navigation = false});
    EXPECT_EQ(gizmos.color, before);
    ASSERT_EQ(gizmos.lines().size(), 24u);

    // Lines near x = 0 belong to the wall, near x = 10 to the trigger.
    std::vector<const engine::GizmoDrawer::Line*> wall;
    std::vector<const engine::GizmoDrawer::Line*> zone;
    for (const auto& line : gizmos.lines()) {
        (line.from.x < 5.0f ? wall : zone).push_back(&line);
    }
    ASSERT_EQ(wall.size(), 12u);
    ASSERT_EQ(zone.size(), 12u);
    EXPECT_NE(wall[0]->color, zone[0]->color);
    Vec3 lo(1e9f);
    Vec3 hi(-1e9f);
    for (const auto* line : wall) {
        EXPECT_EQ(line->color, wall[0]->color);
        for (Vec3 p : {line->from, line->to}) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
    ExpectNear(lo, {-1, 0, -2}, "wall low corner");
    ExpectNear(hi, {1, 2, 2}, "wall high corner");
    for (const auto* line : zone) {
        EXPECT_EQ(line->color, zone[0]->color);
    }
}

}  // namespace
}  // namespace nftest
