#pragma once
// The game world's pooled services as the game scene sets them up, for weapon tests: a
// bullet pool of the real bullet template (turret pool type, which the player's guns ask
// for), a blood pool and a one-shot sound pool. Also makes zombies: "Enemy"-tagged objects
// on the "Moveable" layer with an AI controller and a character controller.

#include "enemies/AiController.h"
#include "platform/core/Scene.h"
#include "world/GameWorld.h"
#include "world/SimpleObjectPool.h"

namespace nftest {

struct WeaponRig {
    SimpleObjectPool* bulletPool = nullptr;
    SimpleObjectPool* bloodPool = nullptr;
    SimpleObjectPool* soundPool = nullptr;

    // Adds the three pools to `scene` and hands them to `world`.
    void Build(engine::Scene& scene, GameWorld& world,
               simple_object_pool_type bulletPoolType = simple_object_pool_type_bullet_turret);
};

// A 200 x 200 floor on "Terrain" with its top at y = 0.
engine::GameObject& AddGround(engine::Scene& scene);

// A zombie standing at `at` (its feet), facing -Z.
AiController& MakeZombie(engine::Scene& scene, const char* name, engine::Vec3 at);

int LayerIndex(const char* name);

}  // namespace nftest
