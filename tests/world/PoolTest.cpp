// Object pools: reuse order, growth, lifetimes and give-back.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "support/TestEngine.h"
#include "support/VectorExpect.h"
#include "world/BloodEffect.h"
#include "world/SimpleObjectPool.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Vec3;

// The blood template lives in its own scene, apart from the one the engine runs, so only the
// pool's copies appear in the played scene. The pool starts with an empty list, and the scene that
// created it owns it; the fixture keeps a plain pointer.
class PoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& blood = templates.CreateObject("Blood");
        blood.AddComponent<BloodEffect>().lifeTime = 3.0f;
        t.LoadScene("Pools", [&](engine::Scene& s) {
            pool = &s.CreateObject("BloodPool").AddComponent<SimpleObjectPool>();
            pool->poolObjectPrefab = &blood;
            pool->transform().SetPosition({5, 0, 0});
        });
    }

    TestEngine t;
    engine::Scene templates{"Templates", nullptr};
    SimpleObjectPool* pool = nullptr;
};

// Neither object is given back between the fetches, so the second finds the first still active and
// has to copy the template again.
TEST_F(PoolTest, GrowsByOneCopyPerFetchThatFindsNothingFree) {
    GameObject* first = pool->FetchObject();
    GameObject* second = pool->FetchObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeInHierarchy());
    EXPECT_EQ(first->transform().parent(), &pool->transform());
    EXPECT_EQ(pool->poolObjects.size(), 2u);
}

TEST_F(PoolTest, HandsOutTheFirstFreeObjectInListOrderAndResetsIt) {
    GameObject* a = pool->FetchObject();
    GameObject* b = pool->FetchObject();
    GameObject* c = pool->FetchObject();
    t.Step(10);
    // With the list at a, b, c and only b still in use, the fetches below must return a, then step
    // over b to c. The size staying at 3 shows that no copy was made.
    a->GetComponent<PoolObject>()->DestroySelf();
    c->GetComponent<PoolObject>()->DestroySelf();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FLOAT_EQ(a->GetComponent<PoolObject>()->Elapsed(), 0.2f)
        << "an early give-back keeps elapsed until the next fetch";

    EXPECT_EQ(pool->FetchObject(), a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->GetComponent<PoolObject>()->Elapsed(), 0.0f);
    EXPECT_EQ(pool->FetchObject(), c);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool->poolObjects.size(), 3u);
}

// On 0.25 s frames the elapsed time lands on the 3 s lifetime exactly, and only the next
// frame carries it beyond.
TEST_F(PoolTest, AnObjectGoesBackOnTheFirstFrameItsElapsedTimeExceedsItsLifetime) {
    struct Case {
        float dt;
        int framesOut;  // frames that reach 3 s without passing it
    };
    for (const Case c : {Case{0.02f, 150}, Case{0.25f, 12}}) {
        SCOPED_TRACE(c.dt);
        GameObject* blood = pool->FetchObject();
        t.Step(c.framesOut, c.dt);
        EXPECT_TRUE(blood->activeSelf());
        t.Step(1, c.dt);
        EXPECT_FALSE(blood->activeSelf());
        EXPECT_EQ(pool->FetchObject(), blood);
        EXPECT_EQ(blood->GetComponent<PoolObject>()->Elapsed(), 0.0f);
        blood->GetComponent<PoolObject>()->DestroySelf();
    }
}

TEST_F(PoolTest, WithoutATemplateAFullPoolGivesNothing) {
    // The list is still empty, so there is neither a free object nor anything to copy, and the
    // caller gets null.
    pool->poolObjectPrefab = nullptr;
    EXPECT_EQ(pool->FetchObject(), nullptr);
}

TEST_F(PoolTest, APrefilledObjectIsHandedOutOnceAndNeverComesBack) {
    auto& loose = t.scene().CreateObject("Loose");
    auto& looseBlood = loose.AddComponent<BloodEffect>();
    looseBlood.lifeTime = 0.1f;
    loose.SetActive(false);
    // Entered straight into the list, this object skips the path by which the pool makes its own
    // copies, and with it the hookup for give-back.
    pool->poolObjects.emplace_back(&looseBlood);

    EXPECT_EQ(pool->FetchObject(), &loose);
    // This is 0.4 s, four times the object's lifetime, yet it stays active. The next fetch
    // therefore copies the blood template, which brings the list to 2.
    t.Step(20, 0.02f);
    EXPECT_TRUE(loose.activeSelf()) << "nobody listens to its give-back";
    GameObject* next = pool->FetchObject();
    EXPECT_NE(next, &loose);
    EXPECT_EQ(pool->poolObjects.size(), 2u);
}

TEST_F(PoolTest, ACopyKeepsItsTemplatesWorldPlacementUnderAMovedTurnedAndScaledPool) {
    auto& turnedBlood = templates.CreateObject("TurnedBlood");
    turnedBlood.AddComponent<BloodEffect>();
    turnedBlood.transform().SetPosition({1, 2, 3});
    turnedBlood.transform().SetEulerAngles({0, 30, 10});
    turnedBlood.transform().SetLocalScale(Vec3(0.5f));
    // The copy becomes a child of the pool, so its local values must cancel the pool's: a world
    // scale of 0.5 under a pool scaled by 2 needs a local scale of 0.25.
    pool->poolObjectPrefab = &turnedBlood;
    pool->transform().SetPosition({5, 1, -3});
    pool->transform().SetEulerAngles({20, 90, 0});
    pool->transform().SetLocalScale(Vec3(2.0f));

    for (int n = 0; n < 2; ++n) {  // the first copy and one made while it is in use
        SCOPED_TRACE(n);
        GameObject* copy = pool->FetchObject();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->transform().parent(), &pool->transform());
        ExpectNear(copy->transform().position(), {1, 2, 3}, 1e-4f, "position");
        EXPECT_LT(engine::Angle(copy->transform().rotation(), turnedBlood.transform().rotation()),
                  1e-2f);
        ExpectNear(copy->transform().lossyScale(), Vec3(0.5f), 1e-4f, "scale");
    }
    // Children of the pool, they go where it goes.
    GameObject* first = &pool->poolObjects.front()->gameObject();
    // The move is in world axes, so the pool's tilt and scale do not change it: y goes from 2 to
    // 6.
    pool->transform().Translate({0, 4, 0}, engine::Space::World);
    ExpectNear(first->transform().position(), {1, 6, 3}, 1e-4f, "follows the pool");
}

}  // namespace
}  // namespace nftest
