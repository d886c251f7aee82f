// Agents on a navigation mesh built from the scene's static colliders: walking around an
// obstacle, stop and resume, refused and unreachable destinations, keeping apart, standing
// without a path while code moves them, following a destination that moves. (On the shared
// flow field: FlowSteeringTest.)

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/WalledFloor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

class NavMeshAgentTest : public WalledFloorTest {};

TEST_F(NavMeshAgentTest, WalksAroundTheObstacleToItsDestination) {
    t.Step();
    EXPECT_TRUE(engine::NavigationWorld::Of(*t).HasMesh());
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    float furthestAside = 0.0f;
    for (int i = 0; i < 300; ++i) {
        t.Step();
        const Vec3 p = Where(*agent);
        furthestAside = std::max(furthestAside, std::abs(p.x));
        // Never inside the wall (plus the agent's radius).
        EXPECT_FALSE(std::abs(p.x) < 6.0f && std::abs(p.z) < 0.25f + 0.3f) << i;
    }
    EXPECT_LT(Flat(Where(*agent), {0, 0, 5}), 0.3f);
    EXPECT_GT(furthestAside, 6.0f) << "went round an end of the wall";
    EXPECT_NEAR(Where(*agent).y, 0.0f, 0.15f);
    // Faces where it walked: it arrived heading roughly toward +z or sideways, not back.
    EXPECT_GT(glm::dot(agent->transform().forward(), Vec3(0, 0, 1)), -0.2f);
}

TEST_F(NavMeshAgentTest, StopsWhenStoppedAndResumesItsPath) {
    t.Step();
    agent->SetDestination({8, 0, 5});
    t.Step(20);
    agent->isStopped = true;
    t.Step(10);  // brakes
    const Vec3 held = Where(*agent);
    t.Step(50);
    EXPECT_LT(Flat(Where(*agent), held), 0.05f);
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    t.Step(300);
    EXPECT_LT(Flat(Where(*agent), {8, 0, 5}), 0.3f);
}

// A setting changed on the way reaches the crowd (it keeps the agent's parameters once
// set, and is told again only of a change).
TEST_F(NavMeshAgentTest, SpeedChangedOnTheWayReachesTheCrowd) {
    t.Step();
    agent->SetDestination({0, 0, -7.5f});  // 2.5 m: the crowd's final approach, no flow field
    t.Step(5);
    agent->speed = 1.0f;
    const Vec3 from = Where(*agent);
    t.Step(30);
    const float walked = Flat(Where(*agent), from);
    EXPECT_GT(walked, 0.3f);
    EXPECT_LT(walked, 0.9f) << "still at the old speed";
    EXPECT_NEAR(glm::length(agent->velocity()), 1.0f, 0.05f);
    agent->speed = 4.0f;
    t.Step(30);
    EXPECT_LT(Flat(Where(*agent), {0, 0, -7.5f}), 0.3f);
}

TEST_F(NavMeshAgentTest, NonFiniteDestinationIsRefusedAndTheOldPathKept) {
    t.Step();
    agent->SetDestination({-8, 0, -8});
    engine::LogCapture log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(agent->SetDestination({nan, 0, 0}));
    EXPECT_FALSE(agent->SetDestination({0, inf, 0}));
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_TRUE(log.Contains("NavMeshAgent on \"Zombie\""));
    EXPECT_EQ(agent->destination(), Vec3(-8, 0, -8));
    t.Step(200);
    EXPECT_LT(Flat(Where(*agent), {-8, 0, -8}), 0.3f);
}

TEST_F(NavMeshAgentTest, DestinationOffTheMeshLeadsToTheNearestReachablePoint) {
    t.Step();
    EXPECT_TRUE(agent->SetDestination({0, 0, -40}));
    t.Step(200);
    const Vec3 p = Where(*agent);
    EXPECT_NEAR(p.x, 0.0f, 0.5f);
    EXPECT_LT(p.z, -9.0f) << "reached the edge of the floor";
}

TEST_F(NavMeshAgentTest, AgentsKeepApart) {
    std::vector<NavMeshAgent*> crowd{agent};
    for (int i = 0; i < 5; ++i) {
        crowd.push_back(
            &AddAgent(t.scene(), "Other", {-4.0f + 2.0f * static_cast<float>(i), 0, -7}));
    }
    t.Step();
    for (NavMeshAgent* a : crowd) {
        a->SetDestination({5, 0, -5});
    }
    t.Step(200);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            EXPECT_GT(Flat(Where(*crowd[i]), Where(*crowd[j])), 0.6f) << i << " " << j;
        }
    }
}

TEST_F(NavMeshAgentTest, MovedByCodeTheAgentGoesOnFromThere) {
    t.Step();
    agent->SetDestination({-8, 0, -8});
    t.Step(5);
    agent->transform().SetPosition({8, 0, 8});  // placed like a spawned clone
    t.Step(2);
    EXPECT_LT(Flat(Where(*agent), {8, 0, 8}), 0.5f);
    t.Step(400);
    EXPECT_LT(Flat(Where(*agent), {-8, 0, -8}), 0.3f);
}

TEST_F(NavMeshAgentTest, TurnedByCodeEveryFrameTheAgentKeepsItsSpeed) {
    // A chaser looks at its target each frame and asks for its position again: neither the
    // turn nor the repeated destination may brake it.
    t.Step();
    const Vec3 goal{-8, 0, -8};
    const Vec3 start = Where(*agent);
    for (int i = 0; i < 50; ++i) {
        agent->transform().LookAt(goal);
        agent->SetDestination(goal);
        t.Step();
    }
    // One second at up to 4 units per second, after accelerating at 20.
    EXPECT_GT(Flat(Where(*agent), start), 2.5f);
}

// Without a destination an agent leaves its object to whoever moves it (a zombie's own
// character controller): it never pulls it back, the agents walking by keep clear of it
// where it now stands, and a destination given later is walked to from there.
TEST_F(NavMeshAgentTest, WithoutAPathItFollowsItsObjectAndSetsOutFromThereLater) {
    NavMeshAgent& walker = AddAgent(t.scene(), "Walker", {-8, 0, -3});
    t.Step();
    for (int i = 0; i < 60; ++i) {
        const Vec3 placed = Where(*agent) + Vec3(-0.05f, 0, 0.0333f);
        agent->transform().SetPosition(placed);
        t.Step();
        ASSERT_EQ(Where(*agent), placed) << i;
        EXPECT_EQ(agent->velocity(), Vec3(0.0f));
    }
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
    const Vec3 standing = Where(*agent);  // (-3, 0, -3)
    // Across the spot it moved to.
    ASSERT_TRUE(walker.SetDestination({2, 0, -3}));
    float closest = 1e9f;
    for (int i = 0; i < 200; ++i) {
        t.Step();
        closest = std::min(closest, Flat(Where(walker), Where(*agent)));
    }
    EXPECT_LT(Flat(Where(walker), {2, 0, -3}), 0.5f);
    EXPECT_GT(closest, 0.5f) << "went round it";
    EXPECT_LT(Flat(Where(*agent), standing), 0.3f) << "stood while the other passed";
    ASSERT_TRUE(agent->SetDestination({-8, 0, 8}));
    t.Step();
    EXPECT_LT(Flat(Where(*agent), standing), 0.3f) << "set out from where it stood";
    t.Step(400);
    EXPECT_LT(Flat(Where(*agent), {-8, 0, 8}), 0.3f);
}

// A destination sent again every frame as it moves a little (a zombie chasing the player)
// is followed round the wall, and the agent ends where it last went.
TEST_F(NavMeshAgentTest, ADestinationSentEveryFrameAsItMovesIsFollowed) {
    t.Step();
    Vec3 goal(-8, 0, 5);
    for (int frame = 0; frame < 500; ++frame) {
        if (frame < 300) {
            goal.x = -8.0f + 12.0f * static_cast<float>(frame) / 300.0f;
        }
        ASSERT_TRUE(agent->SetDestination(goal));
        t.Step();
        const Vec3 p = Where(*agent);
        ASSERT_FALSE(std::abs(p.x) < 6.0f && std::abs(p.z) < 0.25f + 0.3f) << frame;
    }
    EXPECT_LT(Flat(Where(*agent), goal), 0.3f);
    EXPECT_EQ(agent->destination(), goal);
}

TEST_F(NavMeshAgentTest, DisabledAgentStandsAndComesBackOnTheMesh) {
    t.Step();
    agent->SetDestination({8, 0, -5});
    t.Step(10);
    agent->SetEnabled(false);
    const Vec3 held = Where(*agent);
    t.Step(30);
    EXPECT_EQ(Where(*agent), held);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->SetEnabled(true);
    agent->SetDestination({8, 0, -5});
    t.Step(200);
    EXPECT_LT(Flat(Where(*agent), {8, 0, -5}), 0.3f);
}

TEST(NavMeshSurfaceTest, UnknownLayerInTheSurfaceMaskIsRefusedAtLoad) {
    TestEngine t;
    std::ifstream in(Fixture("physics/unknown_surface_layer.json"));
    std::ostringstream text;
    text << in.rdbuf();
    Scene scene("Bad", nullptr);
    try {
        engine::SceneFile::LoadInto(scene, "unknown_surface_layer.json", text.str(),
                                    {t->resources(), t->components(), t->settings()});
        FAIL() << "loaded";
    } catch (const engine::SceneLoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "unknown_surface_layer.json: /objects/0/components/0: NavMeshSurface on "
                  "\"Arena\": layers: unknown layer \"Floor\"");
    }
}

TEST(NavMeshSurfaceTest, OnlyTheListedLayersMakeTheMesh) {
    TestEngine t;
    t.LoadScene("Layers", [&](Scene& s) {
        auto& ground = s.CreateObject("Ground");
        ground.SetLayer(t->settings().NameToLayer("Terrain"));
        ground.transform().SetPosition({-10, 0, -10});
        ground.AddComponent<engine::TerrainCollider>().size = {20, 1, 20};
        auto& roof = s.CreateObject("Roof");  // on Default: left out
        roof.transform().SetPosition({0, 1.0f, 0});
        roof.AddComponent<engine::BoxCollider>().size = {4, 0.2f, 4};
        s.CreateObject("Surface").AddComponent<engine::NavMeshSurface>().layers.layers = {
            "Terrain"};
    });
    t.Step();
    auto& nav = engine::NavigationWorld::Of(*t);
    ASSERT_TRUE(nav.HasMesh());
    // Under the roof is walkable, since the roof is not part of the mesh.
    auto under = nav.NearestPoint({0, 0, 0}, 0.2f);
    ASSERT_TRUE(under);
    EXPECT_NEAR(under->y, 0.0f, 0.15f);
}

TEST(NavMeshAgentPathTest, RemainingDistanceIsTheWholePathPastManyCorners) {
    // The destination is 2 m away through a wall, so the crowd plans the approach itself,
    // but the way there winds past three baffles and round the wall's end: eight corners,
    // more than the crowd looks ahead. The mesh keeps the build's agent radius (0.5 m) from
    // every wall, so the path bends at the walls' ends pushed out by that much.
    const Vec3 from(0, 0, -1);
    const Vec3 to(0, 0, 1);
    const std::vector<Vec3> bends = {{1.35f, 0, -1.3f}, {2.65f, 0, -1.3f}, {3.35f, 0, -8.5f},
                                     {4.65f, 0, -8.5f}, {5.35f, 0, -1.3f}, {6.65f, 0, -1.3f},
                                     {8.5f, 0, -0.65f}, {8.5f, 0, 0.65f}};
    TestEngine t;
    NavMeshAgent* agent = nullptr;
    t.LoadScene("Baffles", [&](Scene& s) {
        auto& ground = s.CreateObject("Ground");
        ground.transform().SetPosition({-10, 0, -10});
        ground.AddComponent<engine::TerrainCollider>().size = {20, 1, 20};
        const auto wall = [&](Vec3 center, Vec3 size) {
            auto& o = s.CreateObject("Wall");
            o.transform().SetPosition(center);
            o.AddComponent<engine::BoxCollider>().size = size;
        };
        wall({-1, 1, 0}, {18, 2, 0.3f});          // z = 0 for x in [-10, 8]
        wall({2, 1, -5.9f}, {0.3f, 2, 8.2f});     // x = 2 for z in [-10, -1.8]
        wall({4, 1, -4.075f}, {0.3f, 2, 7.85f});  // x = 4 for z in [-8, -0.15]
        wall({6, 1, -5.9f}, {0.3f, 2, 8.2f});     // x = 6 for z in [-10, -1.8]
        auto& o = s.CreateObject("Zombie");
        o.transform().SetPosition(from);
        agent = &o.AddComponent<NavMeshAgent>();
        agent->speed = 4.0f;
        agent->acceleration = 20.0f;
        agent->radius = 0.4f;
    });
    t.Step();
    ASSERT_TRUE(agent->SetDestination(to));
    // Until the crowd plans, the way left is the straight line, never nothing.
    EXPECT_NEAR(agent->remainingDistance(), Flat(from, to), 0.01f) << "not planned yet";
    t.Step(2);  // planned

    float path = 0.0f;
    Vec3 last = agent->transform().position();
    for (const Vec3& bend : bends) {
        path += Flat(last, bend);
        last = bend;
    }
    path += Flat(last, to);
    const float planned = agent->remainingDistance();
    EXPECT_NEAR(planned, path, 0.5f) << "the mesh rounds the bends a little";

    // Walking it all the way covers about what was left, and on the way what is left is
    // what was planned less what was walked (where the agent walks the flow field, its
    // distances count from the centre of the agent's half-metre cell).
    float walked = 0.0f;
    last = agent->transform().position();
    for (int i = 0; i < 1000 && Flat(last, to) > 0.3f; ++i) {
        t.Step();
        walked += Flat(last, agent->transform().position());
        last = agent->transform().position();
        ASSERT_NEAR(agent->remainingDistance(), planned - walked, 0.5f + 0.05f * walked)
            << "frame " << i;
    }
    EXPECT_LT(Flat(last, to), 0.3f) << "arrived";
    EXPECT_NEAR(planned, walked, 0.1f * walked);
}

}  // namespace
}  // namespace nftest
