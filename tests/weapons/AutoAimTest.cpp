// Auto-aim and auto-shoot on the player: the trigger volume's list in order of entry, the
// lock and the blended auto-aim direction, dead and destroyed zombies, and firing while
// a target is locked.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/input/Joystick.h"
#include "platform/physics/SphereCollider.h"
#include "support/PlayerRig.h"
#include "support/VectorExpect.h"
#include "support/WeaponRig.h"
#include "weapons/AiAutoAim.h"
#include "weapons/AiAutoShoot.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Vec3;

const Vec3 kFarAway{80, 0, 80};

// The player at the origin with the soldier's auto-aim volume (radius 8) and both
// components; zombies wait far away until a test walks them in.
class AutoAimTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("AutoAim", [&](engine::Scene& s) {
            rig.Build(s);
            pools.Build(s, *rig.world);
            auto& volume = rig.root->AddComponent<engine::SphereCollider>();
            volume.isTrigger = true;
            volume.radius = 8.0f;
            volume.center = {0, 0.9f, 0};
            aim = &rig.root->AddComponent<AiAutoAim>();
            rig.root->AddComponent<AiAutoShoot>();
            a = &MakeZombie(s, "A", kFarAway);
            b = &MakeZombie(s, "B", kFarAway + Vec3(3, 0, 0));
        });
        t.Step();
    }

    void Place(AiController& zombie, Vec3 at) {
        zombie.transform().SetPosition(at);
        t.Step();
    }
    Vec3 AutoAimDir() const { return rig.blackboard->AutoAimDir(); }
    // A walks in first, then B: A is locked, and the direction (t = 1) points at it.
    void LockOnAWithBListedNext() {
        aim->rotateSpeed = 1000.0f;
        Place(*a, {0, 0, 6});
        Place(*b, {4, 0, 0});
        t.Step();
        ExpectNear(AutoAimDir(), {0, 0, 6}, "A, listed first");
    }

    TestEngine t;
    PlayerRig rig;
    WeaponRig pools;
    AiAutoAim* aim = nullptr;
    AiController* a = nullptr;
    AiController* b = nullptr;
};

TEST_F(AutoAimTest, TheEarliestListedZombieIsLockedNotTheNearest) {
    aim->rotateSpeed = 1000.0f;  // t = 1: the direction is the offset to the target
    EXPECT_FALSE(aim->IsTargetLocked());
    ExpectNear(AutoAimDir(), {0, 0, 0}, "no opinion without a target");
    Place(*a, {0, 0, 7});
    Place(*b, {2, 0, 1});
    t.Step();
    EXPECT_TRUE(aim->IsTargetLocked());
    ExpectNear(AutoAimDir(), {0, 0, 7}, "A, listed first");
    t.Step(10);
    ExpectNear(rig.root->transform().forward(), {0, 0, 1}, 1e-3f, "the player turned to A");

    Place(*a, kFarAway);  // A walks out
    t.Step();
    ExpectNear(AutoAimDir(), {2, 0, 1}, "B from the next frame");
    Place(*b, kFarAway);
    t.Step();
    EXPECT_FALSE(aim->IsTargetLocked());
    ExpectNear(AutoAimDir(), {0, 0, 0});
}

TEST_F(AutoAimTest, TheTurnBlendsByFrameTimeTimesRotateSpeed) {
    rig.blackboard->SetEnabled(false);  // the player keeps facing +Z
    Place(*a, {3, 0, 4});
    struct Case {
        float dt;
        Vec3 expected;
    };
    // f + (d - f) × t with f = (0, 0, 1), d = (3, 0, 4).
    for (const Case& c :
         {Case{0.02f, {0.6f, 0, 1.6f}}, Case{0.1f, {3, 0, 4}}, Case{0.5f, {3, 0, 4}}}) {
        SCOPED_TRACE(c.dt);
        t.Step(1, c.dt);
        ExpectNear(AutoAimDir(), c.expected, 1e-4f);
    }
}

TEST_F(AutoAimTest, AZombieDyingInsideIsDroppedAndADeadOneIsNeverListed) {
    Place(*a, {0, 0, 5});
    t.Step();
    ASSERT_TRUE(aim->IsTargetLocked());
    const Vec3 last = AutoAimDir();
    a->blood = 10.0f;
    a->OnAttackedByBullet();
    // A frame with no physics step: the dead zombie is still listed first, nothing is
    // locked and the direction keeps its last value.
    t.Step(1, 0.005f);
    EXPECT_FALSE(aim->IsTargetLocked());
    ExpectNear(AutoAimDir(), last, "kept for the frame it is seen dead");
    // The next physics step reports it staying in: it is dropped.
    t.Step();
    ExpectNear(AutoAimDir(), {0, 0, 0});

    // Already dead when it walks in (and still on its layer): never listed, so B, entering
    // later, is locked.
    Place(*a, kFarAway);
    Place(*a, {0, 0, 4});
    Place(*b, {-3, 0, 3});
    t.Step();
    EXPECT_TRUE(aim->IsTargetLocked());
    EXPECT_LT(AutoAimDir().x, 0.0f) << "B, not the dead A";
}

// Each death is noticed at the next physics step, however the zombie dies and whatever the
// list saw before: a second death after the first was dropped, one that walked out dead.
TEST_F(AutoAimTest, EveryLaterDeathInsideIsDroppedToo) {
    LockOnAWithBListedNext();
    a->blood = 10.0f;
    a->OnAttackedByBullet();
    t.Step(2);
    ExpectNear(AutoAimDir(), {4, 0, 0}, "A dropped, B next");

    Place(*a, kFarAway);  // the dead A walks out
    t.Step();
    b->SetCurActionType(ai_action_type_death);
    t.Step(2);
    EXPECT_FALSE(aim->IsTargetLocked()) << "B dropped as well";
    ExpectNear(AutoAimDir(), {0, 0, 0});
}

// A zombie set alive again before any stay saw it dead stays listed; its next death counts.
TEST_F(AutoAimTest, AZombieSetAliveAgainStaysListedUntilItsNextDeath) {
    LockOnAWithBListedNext();
    a->SetCurActionType(ai_action_type_death);
    a->SetCurActionType(ai_action_type_idle);
    t.Step(2);
    ExpectNear(AutoAimDir(), {0, 0, 6}, "A alive again, still first");
    a->SetCurActionType(ai_action_type_death);
    t.Step(2);
    ExpectNear(AutoAimDir(), {4, 0, 0}, "A dropped at its next death");
}

TEST_F(AutoAimTest, OnlyEnemyTaggedZombiesCount) {
    a->gameObject().SetTag("Untagged");
    Place(*a, {0, 0, 4});
    t.Step(3);
    EXPECT_FALSE(aim->IsTargetLocked());
}

TEST_F(AutoAimTest, ADestroyedListedZombieReadsAsGone) {
    aim->rotateSpeed = 1000.0f;
    Place(*a, {0, 0, 6});
    Place(*b, {4, 0, 0});
    t.Step();
    ExpectNear(AutoAimDir(), {0, 0, 6});
    // Switched off while A is destroyed, auto-aim misses A's exit: A's entry is left
    // referring to nothing.
    aim->SetEnabled(false);
    t->Destroy(a->gameObject());
    t.Step(2);
    aim->SetEnabled(true);
    t.Step();
    ExpectNear(AutoAimDir(), {4, 0, 0}, "B once A is gone");
    t->Destroy(b->gameObject());
    t.Step(2);
    EXPECT_FALSE(aim->IsTargetLocked());
    ExpectNear(AutoAimDir(), {0, 0, 0});
}

TEST_F(AutoAimTest, AutoShootFiresWhileLockedEvenWhenTheStickAimsElsewhere) {
    Weapon& rifle = *rig.rifle;
    const int full = rifle.weaponClip.LeftBullet();
    t.Step(5);
    EXPECT_EQ(rifle.weaponClip.LeftBullet(), full) << "no target, no shot";
    Place(*a, {0, 0, 6});
    rig.SetStick(*t, engine::JoystickRole::Aim, {-1, 0}, true);
    t.Step(50);  // 1 s at one shot per 0.1 s, allowing for the frames before the lock
    const int fired = full - rifle.weaponClip.LeftBullet();
    EXPECT_GE(fired, 8);
    EXPECT_LE(fired, 10);
    ExpectNear(rig.root->transform().forward(), {-1, 0, 0}, 1e-3f, "facing the stick");
    Place(*a, kFarAway);
    rig.SetStick(*t, engine::JoystickRole::Aim, {0, 0}, false);
    const int left = rifle.weaponClip.LeftBullet();
    t.Step(20);
    EXPECT_EQ(rifle.weaponClip.LeftBullet(), left);
}

}  // namespace
}  // namespace nftest
