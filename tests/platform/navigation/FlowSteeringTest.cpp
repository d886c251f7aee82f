// Agents on the shared flow field: a pack going round the wall on one search, kept apart; a
// wider agent joining while the pack walks; stopped on the field and resumed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/WalledFloor.h"

namespace nftest {
namespace {

class FlowSteeringTest : public WalledFloorTest {};

// A pack bound for one destination shares a flow field: it goes round the wall on the field,
// every agent on the mesh and clear of the wall all the way, kept apart, and the last metres
// with the crowd.
TEST_F(FlowSteeringTest, PackSharesAFlowFieldAroundTheObstacle) {
    std::vector<NavMeshAgent*> pack{agent};
    for (int i = 1; i < 16; ++i) {
        pack.push_back(&AddAgent(t.scene(), "Pack",
                                 {-2.7f + 1.8f * static_cast<float>(i % 4), 0,
                                  -8.5f + 1.6f * static_cast<float>(i / 4)}));
    }
    t.Step();
    auto& nav = engine::NavigationWorld::Of(*t);
    const Vec3 goal(0, 0, 6);
    for (NavMeshAgent* a : pack) {
        ASSERT_TRUE(a->SetDestination(goal));
    }
    const int searchesBefore = nav.flowSearchCount();
    int mostOnField = 0;
    float closestOnField = 1e9f;
    for (int frame = 0; frame < 600; ++frame) {
        t.Step();
        const int onField = nav.flowAgentCount();
        mostOnField = std::max(mostOnField, onField);
        for (std::size_t i = 0; i < pack.size(); ++i) {
            const Vec3 p = Where(*pack[i]);
            ASSERT_FALSE(std::abs(p.x) < 6.0f + 0.3f && std::abs(p.z) < 0.25f + 0.3f)
                << "agent " << i << " in the wall at frame " << frame;
            const auto onMesh = nav.NearestPoint(p, 0.3f);
            ASSERT_TRUE(onMesh && Flat(*onMesh, p) < 0.02f)
                << "agent " << i << " off the mesh at frame " << frame;
            for (std::size_t j = i + 1; j < pack.size() && onField == 16; ++j) {
                closestOnField = std::min(closestOnField, Flat(p, Where(*pack[j])));
            }
        }
    }
    EXPECT_EQ(mostOnField, 16) << "the whole pack walked on the field";
    EXPECT_EQ(nav.flowSearchCount() - searchesBefore, 1) << "one search for the shared goal";
    EXPECT_GT(closestOnField, 0.6f) << "kept apart on the field";
    for (NavMeshAgent* a : pack) {
        EXPECT_LT(Flat(Where(*a), goal), 2.5f);
    }
}

// An agent wider than any before joins (standing in a corner) while a pack walks, on the
// field and in the crowd: the crowd is made again for it within that update. The pack stands
// for that frame, then goes on from where it stood (no jump), and arrives.
TEST_F(FlowSteeringTest, WiderAgentJoiningWhileThePackWalksRebuildsTheCrowdInPlace) {
    std::vector<NavMeshAgent*> pack{agent};
    for (int i = 1; i < 6; ++i) {
        pack.push_back(&AddAgent(t.scene(), "Pack", {-4.0f + 1.6f * static_cast<float>(i), 0, -7}));
    }
    pack.push_back(&AddAgent(t.scene(), "Near", {3, 0, 4}));  // close: the crowd's approach
    t.Step();
    auto& nav = engine::NavigationWorld::Of(*t);
    const Vec3 goal(0, 0, 6);
    for (NavMeshAgent* a : pack) {
        ASSERT_TRUE(a->SetDestination(goal));
    }
    t.Step(20);
    ASSERT_GT(nav.flowAgentCount(), 0);
    ASSERT_LT(nav.flowAgentCount(), static_cast<int>(pack.size())) << "one walks in the crowd";
    NavMeshAgent& wide = AddAgent(t.scene(), "Tank", {8.5f, 0, -8.5f});
    wide.radius = 0.8f;
    std::vector<Vec3> last;
    for (NavMeshAgent* a : pack) {
        last.push_back(Where(*a));
    }
    for (int frame = 0; frame < 500; ++frame) {
        t.Step();
        for (std::size_t i = 0; i < pack.size(); ++i) {
            const Vec3 p = Where(*pack[i]);
            ASSERT_LT(Flat(p, last[i]), 0.2f) << "agent " << i << " jumped at frame " << frame;
            last[i] = p;
        }
    }
    EXPECT_TRUE(wide.isOnNavMesh());
    for (NavMeshAgent* a : pack) {
        EXPECT_TRUE(a->isOnNavMesh());
        EXPECT_LT(Flat(Where(*a), goal), 2.5f);
    }
}

// On the field an agent still brakes to a stand while stopped, reports how far it has left
// and goes on when released.
TEST_F(FlowSteeringTest, StoppedOnTheFlowFieldAndResumed) {
    t.Step();
    auto& nav = engine::NavigationWorld::Of(*t);
    agent->SetDestination({-8, 0, 8});
    t.Step(20);
    ASSERT_EQ(nav.flowAgentCount(), 1);
    // Round the wall's west end: about 2 + 6.5 + 8.5 metres, more than the straight line.
    EXPECT_GT(agent->remainingDistance(), engine::Magnitude(Vec3(-8, 0, 8) - Where(*agent)));
    agent->isStopped = true;
    t.Step(15);
    const Vec3 held = Where(*agent);
    t.Step(30);
    EXPECT_LT(Flat(Where(*agent), held), 0.02f);
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    t.Step(400);
    EXPECT_LT(Flat(Where(*agent), {-8, 0, 8}), 0.3f);
}

}  // namespace
}  // namespace nftest
