// Bullets: what each kind of hit does, the lifetime of a bullet that hits nothing that
// counts, a reused bullet's clean start, and the pick among the hit sounds.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestEngine.h"
#include "support/VectorExpect.h"
#include "support/WeaponRig.h"
#include "weapons/BulletEffect.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Vec3;

// The game world with the scene's pools over ground on "Terrain"; bullets are the real
// template, shot by hand from (0, 1, 0).
class BulletTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Range", [&](engine::Scene& s) {
            world = &s.CreateObject("GameWorld").AddComponent<GameWorld>();
            pools.Build(s, *world);
            AddGround(s);
        });
        t.Step();
    }

    // The reference stays readable after the bullet goes back, because the pool switches it off
    // and keeps it. A later call may hand out that same object again.
    BulletEffect& Fire(Vec3 from = {0, 1, 0}, Vec3 dir = {0, 0, 1}) {
        GameObject* object = pools.bulletPool->FetchObject();
        auto* bullet = object->GetComponent<BulletEffect>();
        bullet->Shoot(from, dir);
        return *bullet;
    }

    // rfind from position 0 acts as a "starts with" test, so the numbered variants of the clip
    // count too. The total runs over the whole test and is not reset between shots.
    int HitSoundsPlayed() {
        int n = 0;
        for (const auto& played : engine::Audio::Of(*t).played()) {
            n += played.clip.rfind("sounds/bullet_hit", 0) == 0 ? 1 : 0;
        }
        return n;
    }

    // Counts what the pool holds, showing or not, so 0 means that no blood was ever needed.
    std::size_t BloodSpawned() const { return pools.bloodPool->poolObjects.size(); }

    TestEngine t;
    WeaponRig pools;
    GameWorld* world = nullptr;
};

TEST_F(BulletTest, AnObstacleStopsTheBulletSilently) {
    auto& crate = t.scene().CreateObject("Crate");
    crate.SetLayer(LayerIndex("Obstacle"));
    crate.transform().SetPosition({0, 1, 6});
    crate.AddComponent<engine::BoxCollider>().size = {1, 1, 1};
    BulletEffect& bullet = Fire();
    t.Step(10);  // 5.5 units at 50 per second: about six steps
    EXPECT_FALSE(bullet.gameObject().activeSelf());
    // The crate's near face is at z = 5.5 and its centre at 6. Ten steps would carry an unhindered
    // bullet to about z = 10.
    EXPECT_LT(bullet.transform().position().z, 6.0f) << "it did not pass through";
    EXPECT_EQ(HitSoundsPlayed(), 0);
    EXPECT_EQ(BloodSpawned(), 0u);
}

TEST_F(BulletTest, ALivingZombieBleedsTwentyAndTheBulletGoesBack) {
    struct Case {
        float blood;
        float after;
        ai_action_type action;
    };
    // A hit takes 20: from 100 it leaves 80 and the damage action, from 20 it leaves exactly 0,
    // which already counts as death.
    const Case cases[] = {
        {100.0f, 80.0f, ai_action_type_damage},
        {20.0f, 0.0f, ai_action_type_death},
    };
    float x = 0.0f;
    int hits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.blood);
        AiController& zombie = MakeZombie(t.scene(), "Zombie", {x, 0, 8});
        zombie.blood = c.blood;
        t.Step();
        BulletEffect& bullet = Fire({x, 1, 0});
        t.Step(15);
        // Sounds and blood add up over both cases, so they are compared with the running number of
        // hits.
        ++hits;
        EXPECT_FALSE(bullet.gameObject().activeSelf());
        EXPECT_EQ(zombie.blood, c.after);
        EXPECT_EQ(zombie.ActionType(), c.action);
        EXPECT_EQ(HitSoundsPlayed(), hits);
        EXPECT_EQ(BloodSpawned(), static_cast<std::size_t>(hits));
        ExpectNear(pools.bloodPool->poolObjects.back()->transform().position(), {x, 1, 7.6f}, 0.6f,
                   "blood where the bullet struck");
        // The first zombie survives with 80, so the next case moves to a lane 5 units aside, clear
        // of it.
        x += 5.0f;
    }
}

TEST_F(BulletTest, ADeadZombieOrTheGroundLetsTheBulletLiveOutItsThreeSeconds) {
    AiController& dead = MakeZombie(t.scene(), "Dead", {0, 0, 8});
    dead.blood = 10.0f;
    dead.OnAttackedByBullet();  // dead, but still on its layer
    t.Step();
    BulletEffect& past = Fire();
    // Aimed down at 45 degrees from a height of 1, this one meets the ground about 1 unit ahead,
    // in a lane of its own.
    BulletEffect& down = Fire({5, 1, 0}, engine::Normalized({0, -1, 1}));
    EXPECT_NE(&past, &down);
    t.Step(148);  // 2.96 s after the fetch
    EXPECT_TRUE(past.gameObject().activeSelf());
    EXPECT_TRUE(down.gameObject().activeSelf());
    // The dead zombie stands at z = 8. A steady 50 per second would give about 148 by now, so 20
    // only asks that the body did not hold the bullet up.
    EXPECT_GT(past.transform().position().z, 20.0f) << "flew on through the dead zombie";
    // 151 steps make 3.02 s, so the two checks pin the end of the lifetime between 2.96 s and 3.02
    // s.
    t.Step(3);
    EXPECT_FALSE(past.gameObject().activeSelf());
    EXPECT_FALSE(down.gameObject().activeSelf());
    // The killing hit took blood from 10 to -10. Another counted hit would have left -30.
    EXPECT_EQ(dead.blood, -10.0f);
    EXPECT_EQ(HitSoundsPlayed(), 0);
    EXPECT_EQ(BloodSpawned(), 0u);
}

TEST_F(BulletTest, AReusedBulletStartsAtRestWithAnEmptyTrail) {
    BulletEffect& first = Fire({0, 1, 0}, {0, 0, 1});
    t.Step(20);
    auto* trail = first.GetComponent<engine::TrailRenderer>();
    ASSERT_GT(trail->positionCount(), 0);
    first.DestroySelf();
    // The trail is emptied on the way back to the pool, before anything fetches the bullet again.
    EXPECT_EQ(trail->positionCount(), 0);

    BulletEffect& again = Fire({30, 1, 0}, {1, 0, 0});
    // The checks below mean something only if the pool really handed back the same bullet.
    ASSERT_EQ(&again, &first);
    auto* body = again.GetComponent<engine::Rigidbody>();
    // Shoot has run, but its push shows only after the next physics step. A speed left from the
    // first flight would appear here as 50 along Z.
    ExpectNear(body->velocity(), {0, 0, 0}, "at rest until the push");
    ExpectNear(again.transform().position(), {30, 1, 0});
    t.Step();
    ExpectNear(body->velocity(), {50, 0, 0}, 0.5f, "pushed along the new direction only");
    // The first flight ran along x = 0 and this one starts at x = 30, so a leftover point would
    // fall below the limit.
    for (const auto& point : trail->points()) {
        EXPECT_GE(point.position.x, 30.0f) << "no streak from the last flight";
    }
}

TEST_F(BulletTest, OnlyTheFirstTwoOfThreeHitSoundsArePlayed) {
    AiController& zombie = MakeZombie(t.scene(), "Tough", {0, 0, 50});
    // Sixty hits of 20 take at most 1200, so the zombie stays alive and each hit counts as one on
    // a living target.
    zombie.blood = 1e9f;
    t.Step();
    std::map<std::string, int> heard;
    for (int i = 0; i < 60; ++i) {
        BulletEffect& bullet = Fire();
        // With three clips present, the third one's absence comes from the pick and not from a
        // short list.
        ASSERT_EQ(bullet.hitSounds.size(), 3u);
        engine::Collision hit;
        hit.gameObject = &zombie.gameObject();
        // The hit is delivered by hand, with no flight or physics step, so sixty picks need no
        // simulated time.
        bullet.OnCollisionEnter(hit);
        EXPECT_FALSE(bullet.gameObject().activeSelf());
    }
    for (const auto& played : engine::Audio::Of(*t).played()) {
        ++heard[std::string(played.clip)];
    }
    // Checked before the lookups below, since operator[] on a map adds a missing key and would
    // change the size.
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_GT(heard["sounds/bullet_hit"], 0);
    EXPECT_GT(heard["sounds/bullet_hit_1"], 0);
    EXPECT_EQ(heard.count("sounds/bullet_hit_2"), 0u);
}

}  // namespace
}  // namespace nftest
