// Leaving and entering the game scene over and over gives back everything each visit held:
// objects, message-center subscriptions, colliders, Bullet's objects and navigation agents.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "support/TestEngine.h"
#include "world/LiveCounts.h"

namespace nftest {
namespace {

// One visit: the game scene for long enough that the first night's zombies walk in (six
// seconds of preparation, then one every 0.3 s), then back to the start screen.
void Visit(TestEngine& t) {
    t->LoadScene("GameScene");
    t.Step();
    ASSERT_EQ(t.scene().name(), "GameScene");
    t.Step(90, 0.1f);
    t->LoadScene("StartScene2");
    t.Step();
    ASSERT_EQ(t.scene().name(), "StartScene2");
    t.Step(3);
}

TEST(SceneChurnTest, TwentyVisitsOfTheGameSceneLeaveTheCountsWhereTheFirstLeftThem) {
    TestEngine t;
    t->LoadSceneNow("StartScene2");
    t.Step(3);
    const LiveCounts start = LiveCounts::Of(*t);
    // The first visit fills the caches (templates, clips, the sound table) for good.
    Visit(t);
    const LiveCounts baseline = LiveCounts::Of(*t);
    EXPECT_EQ(baseline.colliders, start.colliders);
    EXPECT_EQ(baseline.bodies, start.bodies);
    EXPECT_EQ(baseline.agents, 0);
    EXPECT_EQ(baseline.crowdAgents, 0);
    for (int i = 0; i < 19; ++i) {
        Visit(t);
    }
    EXPECT_EQ(LiveCounts::Of(*t), baseline)
        << "after: " << LiveCounts::Of(*t).Text() << "\nbaseline: " << baseline.Text();
}

}  // namespace
}  // namespace nftest
