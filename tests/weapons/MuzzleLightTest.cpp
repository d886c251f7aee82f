// The brief light at the muzzle: every gun of the soldier, the turret and the helicopter
// lights a point light for about 0.05 s per shot, and it is dark between shots.

#include <gtest/gtest.h>

#include "platform/core/SceneFile.h"
#include "platform/render/Light.h"
#include "support/TestEngine.h"
#include "support/WeaponRig.h"
#include "weapons/MuzzleLight.h"
#include "weapons/Weapon.h"

namespace nftest {
namespace {

// At this frame length a light of 0.05 s spans three frames.
constexpr float kDt = 1.0f / 60.0f;

TEST(MuzzleLightTest, EachShotLightsTheMuzzleBriefly) {
    for (const char* path :
         {"prefabs/player/Soldier", "prefabs/weapons/Turret", "prefabs/weapons/AttackHelicopter"}) {
        SCOPED_TRACE(path);
        // A fresh engine for each template keeps the guns and bullets of one owner out of the next
        // one's run.
        TestEngine t;
        engine::GameObject* owner = nullptr;
        t.LoadScene("Muzzles", [&](engine::Scene& s) {
            WeaponRig pools;
            // A gun that finds no bullet pool does not fire and leaves its flash off, so the pools
            // must be in the scene before the guns are activated. They outlive this local rig.
            pools.Build(s, s.CreateObject("GameWorld").AddComponent<GameWorld>());
            AddGround(s);
        });
        auto prefab = t->resources().Load<engine::Prefab>(path);
        ASSERT_NE(prefab, nullptr);
        owner = &t->Instantiate(prefab->root());
        // Passing true includes inactive guns, which are switched on one by one below.
        const std::vector<Weapon*> guns = owner->GetComponentsInChildren<Weapon>(true);
        ASSERT_FALSE(guns.empty());
        for (Weapon* gun : guns) {
            SCOPED_TRACE(gun->gameObject().name);
            gun->gameObject().SetActive(true);
            gun->enableSound = false;
            // The gun looks up its bullet pool on first activation, so it gets a frame before the
            // first shot.
            t.Step(1, kDt);
            ASSERT_TRUE(gun->muzzleFlash);
            const MuzzleLight* muzzle = gun->muzzleFlash->GetComponent<MuzzleLight>();
            ASSERT_NE(muzzle, nullptr);
            const auto* light = gun->muzzleFlash->GetComponent<engine::Light>();
            ASSERT_NE(light, nullptr);
            EXPECT_EQ(light->type(), engine::LightType::Point);
            EXPECT_FALSE(light->IsRunning()) << "dark before the first shot";
            for (int shot = 0; shot < 2; ++shot) {
                gun->Shoot();
                ASSERT_TRUE(muzzle->IsLit()) << "shot " << shot;
                int frames = 0;
                // The cap ends the loop if the light never goes out. Thirty frames are 0.5 s,
                // which then fails the check on litTime.
                while (muzzle->IsLit() && frames < 30) {
                    t.Step(1, kDt);
                    ++frames;
                }
                // The light is sampled once a frame, so the measured time can be off by up to one
                // frame.
                EXPECT_NEAR(frames * kDt, muzzle->litTime, kDt) << "shot " << shot;
                // Half a second lets the cooling run out. A shot fired while cooling does nothing,
                // and the second round would then find the muzzle dark.
                t.Step(30, kDt);  // the gun is ready again
                EXPECT_FALSE(light->IsRunning());
            }
        }
    }
}

}  // namespace
}  // namespace nftest
