// The gun: its clip's countdowns, firing from the muzzle with flash and sound, the bullet
// pool each kind of gun draws from, and the laser sight's ray.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleBurst.h"
#include "support/TestEngine.h"
#include "support/VectorExpect.h"
#include "support/WeaponRig.h"
#include "weapons/BulletEffect.h"
#include "weapons/Weapon.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Vec3;

// One frame of a shooter holding the trigger: fire if the clip allows, then the countdowns.
// 'F' fired, 'R' reloading, '.' neither.
std::string HoldTrigger(WeaponClip& clip, int frames, float dt) {
    std::string seen;
    for (int i = 0; i < frames; ++i) {
        if (clip.IsBulletReady()) {
            clip.Shoot();
            seen += 'F';
        } else {
            seen += clip.IsReloading() ? 'R' : '.';
        }
        clip.OnUpdate(dt);
    }
    return seen;
}

TEST(WeaponClipTest, ReadyCoolingAndReloadTimings) {
    struct Case {
        const char* name;
        int clipSize;
        float bulletReadyTime;
        float reloadTime;
        std::string expected;  // at 0.03 s per frame
    };
    const std::vector<Case> cases = {
        // Cooling 0.1 s is four frames; the last of three bullets starts a 0.5 s reload
        // (17 frames), after which the first shot goes at once.
        {"clip of 3", 3, 0.1f, 0.5f, "F...F...F" + std::string(16, 'R') + "F"},
        {"clip of 1: every shot reloads", 1, 0.05f, 0.1f, "FRRRFRRRF"},
        // The countdown is set to 0, which is not reloading; the next frame refills.
        {"reload time 0", 1, 0.1f, 0.0f, "FFFFF"},
        {"clip of 0 never fires nor reloads", 0, 0.1f, 2.0f, "....."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponClip clip;
        clip.clipSize = c.clipSize;
        clip.bulletReadyTime = c.bulletReadyTime;
        clip.reloadTime = c.reloadTime;
        clip.Setup();
        EXPECT_EQ(clip.LeftBullet(), c.clipSize);
        EXPECT_EQ(HoldTrigger(clip, static_cast<int>(c.expected.size()), 0.03f), c.expected);
    }
}

TEST(WeaponClipTest, TheLastBulletLeavesAnEmptyReloadingClip) {
    WeaponClip clip;
    clip.Setup();
    for (int i = 0; i < 10; ++i) {
        clip.Shoot();  // the clip itself spends regardless of the cooling countdown
    }
    EXPECT_EQ(clip.LeftBullet(), 0);
    EXPECT_TRUE(clip.IsReloading());
    EXPECT_FALSE(clip.IsBulletReady());
    clip.Shoot();
    EXPECT_EQ(clip.LeftBullet(), 0);
    clip.OnUpdate(1.99f);
    EXPECT_TRUE(clip.IsReloading());
    clip.OnUpdate(0.02f);
    EXPECT_EQ(clip.LeftBullet(), 10);
    EXPECT_TRUE(clip.IsBulletReady());

    WeaponClip zeroReload;
    zeroReload.clipSize = 1;
    zeroReload.reloadTime = 0.0f;
    zeroReload.Setup();
    zeroReload.Shoot();
    EXPECT_FALSE(zeroReload.IsReloading());
    EXPECT_EQ(zeroReload.LeftBullet(), 0);
    zeroReload.OnUpdate(0.0f);
    EXPECT_EQ(zeroReload.LeftBullet(), 0) << "a zero time step does not end the reload";
    zeroReload.OnUpdate(0.01f);
    EXPECT_EQ(zeroReload.LeftBullet(), 1);
}

// A gun at (0, 1, 0) with its muzzle, flash, sound and laser, in a game world with the
// scene's pools; the ground lies on "Terrain".
class WeaponTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Guns", [&](engine::Scene& s) {
            world = &s.CreateObject("GameWorld").AddComponent<GameWorld>();
            pools.Build(s, *world);
            AddGround(s);
            gun = &MakeGun(s, "Gun", weapon_type_rifle);
            gun->transform().SetPosition({0, 1, 0});
        });
    }

    Weapon& MakeGun(engine::Scene& s, const char* name, weapon_type type) {
        auto& object = s.CreateObject(name);
        auto& weapon = object.AddComponent<Weapon>();
        weapon.weaponType = type;
        auto& sound = object.AddComponent<engine::AudioSource>();
        sound.playOnAwake = false;
        sound.clip = t->resources().Load<engine::AudioClip>("sounds/rifle_shot");
        weapon.weaponSound = &sound;
        auto& muzzle = s.CreateObject("Muzzle", &object.transform());
        muzzle.transform().SetLocalPosition({0, 0, 0.5f});
        weapon.spawnPoint = &muzzle;
        auto& flash = s.CreateObject("Flash", &object.transform());
        flash.AddComponent<engine::ParticleBurst>();
        flash.SetActive(false);
        weapon.muzzleFlash = &flash;
        auto& laser = s.CreateObject("Laser", &object.transform());
        laser.transform().SetLocalPosition({0, 0, 0.5f});
        auto& line = laser.AddComponent<engine::LineRenderer>();
        line.useWorldSpace = false;
        auto& sight = laser.AddComponent<WeaponLazerLine>();
        sight.lineRender = &line;
        weapon.laserLine = &sight;
        return weapon;
    }

    GameObject& Box(const char* name, const char* layer, Vec3 at) {
        auto& box = t.scene().CreateObject(name);
        box.SetLayer(LayerIndex(layer));
        box.transform().SetPosition(at);
        box.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
        return box;
    }

    float LaserLength() const { return gun->laserLine->lineRender->GetPosition(1).z; }

    TestEngine t;
    WeaponRig pools;
    GameWorld* world = nullptr;
    Weapon* gun = nullptr;
};

TEST_F(WeaponTest, FiresFromTheMuzzleAlongTheGunsForwardWithFlashAndSound) {
    t.Step();
    // The muzzle point turned aside must not steer the shot: the gun's forward does.
    gun->transform().SetRotation(engine::FromEuler({0, 90, 0}));
    gun->spawnPoint->transform().SetLocalRotation(engine::FromEuler({0, -90, 0}));
    auto* flash = gun->muzzleFlash->GetComponent<engine::ParticleBurst>();
    const int full = gun->weaponClip.LeftBullet();
    gun->Shoot();
    gun->Shoot();  // cooling: changes nothing
    ASSERT_EQ(pools.bulletPool->poolObjects.size(), 1u);
    BulletEffect* bullet = dynamic_cast<BulletEffect*>(pools.bulletPool->poolObjects[0].Get());
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->gameObject().activeSelf());
    ExpectNear(bullet->transform().position(), {0.5f, 1, 0}, "starts at the muzzle");
    ExpectNear(bullet->transform().forward(), {1, 0, 0}, "faces the shot");
    EXPECT_EQ(gun->weaponClip.LeftBullet(), full - 1);
    EXPECT_TRUE(gun->muzzleFlash->activeSelf());
    EXPECT_EQ(flash->playCount(), 1);
    EXPECT_TRUE(gun->weaponSound->isPlaying());

    // One 0.02 s push of 100 on the template's 0.04 mass: 50 units per second.
    t.Step();
    const Vec3 v = bullet->GetComponent<engine::Rigidbody>()->velocity();
    ExpectNear(v, {50, 0, 0}, 0.5f, "muzzle velocity");

    gun->enableSound = false;
    gun->weaponSound->Stop();
    t.Step(5);
    gun->Shoot();
    EXPECT_EQ(flash->playCount(), 2);
    EXPECT_FALSE(gun->weaponSound->isPlaying());
    EXPECT_EQ(gun->weaponClip.LeftBullet(), full - 2);
}

TEST_F(WeaponTest, EachKindOfGunDrawsFromItsPool) {
    SimpleObjectPool* shotgunPool = nullptr;
    std::vector<Weapon*> guns;
    t.LoadScene("Kinds", [&](engine::Scene& s) {
        world = &s.CreateObject("GameWorld").AddComponent<GameWorld>();
        pools.Build(s, *world);
        WeaponRig shotgun;
        shotgun.Build(s, *world, simple_object_pool_type_bullet_shortgun);
        shotgunPool = shotgun.bulletPool;
        for (weapon_type type : {weapon_type_pistol, weapon_type_rifle, weapon_type_gun_turret,
                                 weapon_type_shortgun, static_cast<weapon_type>(7)}) {
            guns.push_back(&MakeGun(s, "Gun", type));
        }
    });
    t.Step();
    engine::LogCapture log;
    const std::vector<std::size_t> turret = {1, 2, 3, 3, 3};
    const std::vector<std::size_t> shotgun = {0, 0, 0, 1, 1};
    for (std::size_t i = 0; i < guns.size(); ++i) {
        SCOPED_TRACE(i);
        guns[i]->Shoot();
        EXPECT_EQ(pools.bulletPool->poolObjects.size(), turret[i]);
        EXPECT_EQ(shotgunPool->poolObjects.size(), shotgun[i]);
    }
    // A kind with no pool: every attempt says so, and nothing is spent.
    EXPECT_EQ(log.errors, std::vector<std::string>{"bulletPool is null !!!"});
    guns.back()->Shoot();
    EXPECT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(guns.back()->weaponClip.LeftBullet(), guns.back()->weaponClip.clipSize);
    EXPECT_FALSE(guns.back()->muzzleFlash->activeSelf());
}

TEST_F(WeaponTest, WithoutAnyBulletPoolNothingIsSpent) {
    world->bulletPools.clear();
    gun->weaponClip.clipSize = 1;
    t.Step();                                           // first activation: no pool to find
    world->bulletPools.emplace_back(pools.bulletPool);  // too late: looked up once
    engine::LogCapture log;
    gun->Shoot();
    t.Step();
    gun->Shoot();
    EXPECT_EQ(log.errors,
              (std::vector<std::string>{"bulletPool is null !!!", "bulletPool is null !!!"}));
    EXPECT_EQ(gun->weaponClip.LeftBullet(), 1);
    EXPECT_FALSE(gun->weaponClip.IsReloading());
    EXPECT_TRUE(pools.bulletPool->poolObjects.empty());
}

TEST_F(WeaponTest, LaserLengthAndEnemyFrontFollowTheRay) {
    struct Case {
        const char* name;
        const char* layer;  // nullptr: nothing in front
        float length;
        bool enemyFront;
    };
    const Case cases[] = {
        {"crate at 10", "Obstacle", 10.0f - 1.0f - 0.5f, true},
        {"zombie at 10", "Moveable", 10.0f - 1.0f - 0.5f, true},
        {"wall at 10 is not seen", "Wall", 200.0f, false},
        {"nothing", nullptr, 200.0f, false},
    };
    t.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* box = c.layer != nullptr ? &Box(c.name, c.layer, {0, 1, 10}) : nullptr;
        t.Step(2);
        EXPECT_NEAR(LaserLength(), c.length, 1e-3f);
        EXPECT_EQ(gun->IsEnemyFront(), c.enemyFront);
        if (box != nullptr) {
            t->Destroy(*box);
            t.Step();
        }
    }
    // Beyond the ray's reach of 100 nothing is seen.
    Box("far", "Obstacle", {0, 1, 102});
    t.Step(2);
    EXPECT_FALSE(gun->IsEnemyFront());
    // Switched off: no ray, the last result and length stay.
    Box("near", "Obstacle", {0, 1, 5});
    gun->enableLaser = false;
    t.Step(2);
    EXPECT_FALSE(gun->IsEnemyFront());
    EXPECT_EQ(LaserLength(), 200.0f);
}

TEST_F(WeaponTest, SwitchingAwayNeitherRefillsNorRunsTheClip) {
    gun->weaponClip.clipSize = 2;
    gun->weaponClip.reloadTime = 0.5f;
    t.Step();
    gun->Shoot();
    t.Step(10);
    gun->Shoot();
    ASSERT_TRUE(gun->weaponClip.IsReloading());
    gun->gameObject().SetActive(false);
    t.Step(50);  // 1 s inactive: the reload stands still
    gun->gameObject().SetActive(true);
    t.Step();
    EXPECT_TRUE(gun->weaponClip.IsReloading());
    EXPECT_EQ(gun->weaponClip.LeftBullet(), 0);
    t.Step(25);
    EXPECT_EQ(gun->weaponClip.LeftBullet(), 2);
}

}  // namespace
}  // namespace nftest
