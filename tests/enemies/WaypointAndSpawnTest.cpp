// The waypoint mover's legs, the spawn point's gizmo, and the living-zombie count of the
// state trace.

#include <gtest/gtest.h>

#include "ZombieRig.h"
#include "enemies/AiAutoPatrolWithPoints.h"
#include "enemies/ZombieSpawnPoint.h"
#include "game/StateTracer.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "platform/render/GizmoDrawer.h"
#include "support/PlayerRig.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::Vec3;

// Fixture for one mover and its waypoints. Each test must call Load before it steps or calls
// Where, since mover is null until then. Frames are 0.25 s and a leg lasts 5 s, so twenty frames
// cover one leg.
class WaypointTest : public ::testing::Test {
  protected:
    // Puts the points on the X axis at 10, 20 and so on. With `sameTwice` each point is listed
    // twice in a row, so Load(1, true) gives two entries that are the same object.
    void Load(int points, bool sameTwice = false) {
        t.LoadScene("Waypoints", [&](engine::Scene& s) {
            for (int i = 0; i < points; ++i) {
                auto& p = s.CreateObject("Point");
                p.transform().SetPosition({10.0f * static_cast<float>(i + 1), 0.0f, 0.0f});
                waypoints.push_back(&p);
            }
            mover = &s.CreateObject("Mover").AddComponent<AiAutoPatrolWithPoints>();
            for (engine::GameObject* p : waypoints) {
                mover->patrolPoints.emplace_back(p);
                if (sameTwice) {
                    mover->patrolPoints.emplace_back(p);
                }
            }
        });
    }
    Vec3 Where() const { return mover->transform().position(); }

    TestEngine t;
    std::vector<engine::GameObject*> waypoints;
    AiAutoPatrolWithPoints* mover = nullptr;
};

TEST_F(WaypointTest, TwoPointsAlternateInStraightLegs) {
    Load(2);
    t.Step(1, 0.25f);                    // the first leg starts at the origin
    // Either point may be drawn first, so the target is worked out from the move: x = 0.5 after
    // one frame means 10, x = 1 means 20.
    const Vec3 first = Where() * 20.0f;  // 0.25 of 5 s in: a twentieth of the way
    ASSERT_TRUE(first.x == 10.0f || first.x == 20.0f) << first.x;
    t.Step(9, 0.25f);  // 2.5 s
    ExpectNear(Where(), first * 0.5f, 1e-4f, "halfway");
    t.Step(10, 0.25f);  // 5 s: arrived
    ExpectNear(Where(), first, 1e-4f, "arrived");
    t.Step(1, 0.25f);  // past 5 s: a new leg, no move this frame
    ExpectNear(Where(), first, 1e-4f, "new leg");
    t.Step(20, 0.25f);
    // The points' x values add up to 30, so this gives whichever one was not first.
    const Vec3 second(30.0f - first.x, 0.0f, 0.0f);
    ExpectNear(Where(), second, 1e-4f, "the other point");
    // One frame to start the new leg, which does not move, then twenty to walk it.
    t.Step(21, 0.25f);
    ExpectNear(Where(), first, 1e-4f, "back again");
}

TEST_F(WaypointTest, FollowsAMovingWaypoint) {
    Load(1);
    t.Step(1, 0.25f);
    t.Step(9, 0.25f);
    // The mover is at x = 5 here, yet the next frame expects x = 0 and z = 22. A leg is blended
    // from its fixed start to the waypoint's current position, not added up step by step.
    waypoints[0]->transform().SetPosition({0.0f, 0.0f, 40.0f});
    t.Step(1, 0.25f);  // 2.75 s
    ExpectNear(Where(), {0.0f, 0.0f, 40.0f * 0.55f}, 1e-3f, "toward the new place");
}

TEST_F(WaypointTest, WithoutPointsItStaysAndRetries) {
    Load(0);
    t.Step(30, 0.25f);
    ExpectNear(Where(), {0, 0, 0}, "stays");
}

TEST_F(WaypointTest, WhenTheOnlyDistinctPointIsTheTargetItKeepsIt) {
    Load(1, true);      // the same point listed twice
    t.Step(21, 0.25f);  // the second leg's draw finds no other point
    t.Step(10, 0.25f);
    ExpectNear(Where(), {10, 0, 0}, 1e-4f, "stays at its point");
}

TEST_F(WaypointTest, ADestroyedWaypointIsNoTarget) {
    Load(1);
    t.Step(1, 0.25f);
    t->Destroy(*waypoints[0]);  // at the end of the next frame, which still moves
    t.Step(30, 0.25f);
    // Two frames of movement count, the first and the one that ends with the removal: 10 * 0.5 / 5
    // = 1.
    ExpectNear(Where(), {1.0f, 0, 0}, 1e-4f, "stopped where it was");
}

TEST(ZombieSpawnPoint, DrawsARedSphereAndRestoresTheColour) {
    TestEngine t;
    ZombieSpawnPoint* point = nullptr;
    t.LoadScene("Spawn", [&](engine::Scene& s) {
        auto& o = s.CreateObject("Spawn Point");
        o.transform().SetPosition({3, 0, -4});
        point = &o.AddComponent<ZombieSpawnPoint>();
    });
    engine::GizmoDrawer gizmos;
    // A colour other than the sphere's red, so that the last check can tell a restored colour from
    // one left behind.
    gizmos.color = {0.1f, 0.2f, 0.3f, 1.0f};
    point->OnDrawGizmos(gizmos);
    ASSERT_EQ(gizmos.spheres().size(), 1u);
    const auto& sphere = gizmos.spheres()[0];
    ExpectNear(sphere.center, {3, 0, -4}, "centre");
    EXPECT_EQ(sphere.radius, 0.5f);
    EXPECT_FALSE(sphere.wire);
    EXPECT_EQ(sphere.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(gizmos.color, (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
}

TEST(StateTraceZombies, CountsLivingZombiesOnly) {
    TestEngine t;
    PlayerRig player;
    ZombieRig zombies[3];
    t.LoadScene("Count", [&](engine::Scene& s) {
        player.Build(s, {0, 0, -30});
        // The tracer sits on the world's object, which exists only once player.Build has run. The
        // three counts expected from three frames rely on this interval.
        player.world->gameObject().AddComponent<StateTracer>().interval = 1;
        for (int i = 0; i < 3; ++i) {
            zombies[i].Build(s, {static_cast<float>(i) * 4.0f, 0, 0});
        }
    });
    std::vector<int> counts;
    const int sink = engine::Trace::AddSink([&](const engine::TraceRecord& r) {
        for (const auto& [key, value] : r.fields) {
            // The type and key are tested first because std::get<int> throws on a field that holds
            // another type.
            if (r.type == "state" && key == "zombies") {
                counts.push_back(std::get<int>(value));
            }
        }
    });
    t.Step();
    // With 1 blood left a single hit kills. The dead zombie leaves the count in the next trace.
    zombies[0].ai->blood = 1.0f;
    zombies[0].ai->OnAttackedByBullet();
    t->Destroy(*zombies[1].root);  // gone after this frame's trace
    t.Step(2);
    // The sink writes to the local `counts`, so it has to go before the test returns.
    engine::Trace::RemoveSink(sink);
    // Three alive at first, two after the kill with the destroyed zombie still present for that
    // trace, then one.
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace nftest
