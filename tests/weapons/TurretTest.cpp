// The machine-gun turret, built from its template: the target kept until it dies or leaves,
// the gun's blended swing, firing only while the laser sees something, and the magazine label.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestEngine.h"
#include "support/VectorExpect.h"
#include "support/WeaponRig.h"
#include "weapons/MachineGunTurret.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Vec3;

const Vec3 kFarAway{80, 0, 80};

// A turret template at the origin (gun 1 unit up, facing +Z, trigger radius 13) with the game
// world's pools; zombies A and B wait far away until a test walks them in.
class TurretTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Turret", [&](engine::Scene& s) {
            auto& world = s.CreateObject("GameWorld").AddComponent<GameWorld>();
            pools.Build(s, world);
            AddGround(s);
            const auto prefab = t->resources().Load<engine::Prefab>("prefabs/weapons/Turret");
            GameObject& root = engine::EngineInternal::CloneInto(s, prefab->root());
            root.SetActive(true);
            turret = root.GetComponent<MachineGunTurret>();
            a = &MakeZombie(s, "A", kFarAway);
            b = &MakeZombie(s, "B", kFarAway + Vec3(3, 0, 0));
            scene = &s;
        });
        gun = turret->weapon.Get();
        t.Step();
    }

    void Place(AiController& zombie, Vec3 at) {
        zombie.transform().SetPosition(at);
        t.Step();
    }
    void Crate(Vec3 at) {
        auto& crate = scene->CreateObject("Crate");
        crate.SetLayer(LayerIndex("Obstacle"));
        crate.transform().SetPosition(at);
        crate.AddComponent<engine::BoxCollider>().size = {1, 2, 1};
    }
    Vec3 GunForward() const { return gun->transform().forward(); }
    int LeftBullet() const { return gun->weaponClip.LeftBullet(); }
    const std::string& LabelText() const { return turret->txtBullets->text; }

    TestEngine t;
    WeaponRig pools;
    engine::Scene* scene = nullptr;
    MachineGunTurret* turret = nullptr;
    Weapon* gun = nullptr;
    AiController* a = nullptr;
    AiController* b = nullptr;
};

TEST_F(TurretTest, KeepsTheFirstZombieUntilItLeavesEvenWhenAnotherComesCloser) {
    turret->weaponRotateSpeed = 1000.0f;  // t = 1: the gun points straight at its target
    Place(*a, {8, 0, 0});
    Place(*b, {0, 0, -3});
    t.Step(5);
    ASSERT_TRUE(turret->IsTargetLocked());
    ExpectNear(GunForward(), {1, 0, 0}, 1e-3f, "A, listed first");
    Place(*b, {0, 0, -1.5f});
    t.Step(5);
    ExpectNear(GunForward(), {1, 0, 0}, 1e-3f, "still A though B is nearer");

    Place(*a, kFarAway);  // A walks out: dropped this frame, B chosen in the next
    t.Step();
    ExpectNear(GunForward(), {0, 0, -1}, 1e-3f, "B");
    Place(*b, kFarAway);
    t.Step();
    EXPECT_FALSE(turret->IsTargetLocked());
}

TEST_F(TurretTest, TheGunSwingsByFrameTimeTimesRotateSpeedAndStaysLevel) {
    turret->weaponRotateSpeed = 1.0f;
    gun->enableLaser = false;  // keeps the gun quiet; turning does not depend on it
    Place(*a, {3, 0, 5});      // d = (3, 0, 5) from the gun at (0, 1, 0), in the ground plane
    struct Case {
        float dt;
        float speed;
        Vec3 expected;  // normalised f + (d - f) × t with f = (0, 0, 1), d = (3, 0, 5)
    };
    for (const Case& c : {Case{0.1f, 1.0f, engine::Normalized(Vec3(0.3f, 0, 1.4f))},
                          Case{0.02f, 10.0f, engine::Normalized(Vec3(0.6f, 0, 1.8f))},
                          Case{0.5f, 5.0f, engine::Normalized(Vec3(3, 0, 5))}}) {
        SCOPED_TRACE(c.dt);
        turret->weaponRotateSpeed = c.speed;
        gun->transform().SetRotation(engine::Quat{});
        t.Step(1, c.dt);
        ExpectNear(GunForward(), c.expected, 1e-4f);
    }
}

TEST_F(TurretTest, FiresIntoACrateOnlyWithATargetLocked) {
    const int full = LeftBullet();
    Crate({0, 1, 4});  // in front of the gun: its laser sees the crate
    t.Step(20);
    EXPECT_EQ(LeftBullet(), full) << "no target, no shot";
    Place(*a, {0, 0, 9});  // locked behind the crate
    t.Step(30);
    EXPECT_LT(LeftBullet(), full) << "fires into the crate";
}

TEST_F(TurretTest, FiresOnlyOnceTheSwingBringsTheLaserOntoTheTarget) {
    const int full = LeftBullet();
    turret->weaponRotateSpeed = 2.0f;
    Place(*a, {-6, 0, -6});  // behind and to the left; the laser sees only open ground
    EXPECT_TRUE(turret->IsTargetLocked());
    EXPECT_EQ(LeftBullet(), full);
    t.Step(120);
    ExpectNear(GunForward(), engine::Normalized(Vec3(-1, 0, -1)), 1e-2f);
    EXPECT_LT(LeftBullet(), full) << "fires once it faces A";
}

TEST_F(TurretTest, AGunWithItsLaserOffNeverFires) {
    const int full = LeftBullet();
    gun->enableLaser = false;  // the first frame's ray saw nothing
    Place(*a, {0, 0, 6});
    t.Step(60);
    EXPECT_TRUE(turret->IsTargetLocked());
    EXPECT_EQ(LeftBullet(), full);
}

TEST_F(TurretTest, ADeadTargetIsDroppedWithoutTouchingTheLabelThenTheNextIsTracked) {
    turret->weaponRotateSpeed = 1000.0f;
    Place(*a, {6, 0, 0});
    Place(*b, {-6, 0, 0});
    t.Step();
    ExpectNear(GunForward(), {1, 0, 0}, 1e-3f);
    a->blood = 10.0f;
    a->OnAttackedByBullet();
    // Frames with no physics step: A is still listed, so it is dropped, picked again and
    // dropped again; the label is left alone and the gun does not move.
    t.Step(1, 0.005f);
    turret->txtBullets->text = "kept";
    t.Step(1, 0.005f);
    EXPECT_EQ(LabelText(), "kept");
    ExpectNear(GunForward(), {1, 0, 0}, 1e-3f);
    // The physics step reports A staying in dead: it leaves the list and B is tracked.
    t.Step(2);
    ExpectNear(GunForward(), {-1, 0, 0}, 1e-3f, "B");
    EXPECT_NE(LabelText(), "kept");
}

TEST_F(TurretTest, TheLabelShowsTheMagazineEveryFrameAndLoadingDuringAReload) {
    gun->weaponClip.clipSize = 30;
    gun->weaponClip.reloadTime = 1.0f;
    gun->weaponClip.Setup();
    t.Step();
    EXPECT_EQ(LabelText(), "30/30") << "no zombie in the volume";
    for (int i = 0; i < 7; ++i) {
        gun->weaponClip.Shoot();
    }
    t.Step();
    EXPECT_EQ(LabelText(), "23/30");
    for (int i = 0; i < 23; ++i) {
        gun->weaponClip.Shoot();
    }
    t.Step();
    EXPECT_EQ(LabelText(), "loading...");
    t.Step(60);
    EXPECT_EQ(LabelText(), "30/30") << "refilled after the reload";
}

}  // namespace
}  // namespace nftest
