/*
 * Sets up the pools, floor and zombies that weapon tests share. Build makes each pool through
 * MakePool and then hands it to the world. The helpers find layers and prefabs through the current
 * engine, so one must exist before they are called.
 */
#include "support/WeaponRig.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneFile.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

namespace nftest {

namespace {

SimpleObjectPool& MakePool(engine::Scene& scene, const char* name, simple_object_pool_type type,
                           const char* prefab) {
    engine::Engine& e = *engine::Engine::Current();
    auto& pool = scene.CreateObject(name).AddComponent<SimpleObjectPool>();
    pool.poolType = type;
    // The pool gets the address of the loaded prefab's root object, which serves as its template.
    pool.poolObjectPrefab = &e.resources().Load<engine::Prefab>(prefab)->root();
    return pool;
}

}  // namespace

void WeaponRig::Build(engine::Scene& scene, GameWorld& world,
                      simple_object_pool_type bulletPoolType) {
    bulletPool = &MakePool(scene, "Bullet Pool", bulletPoolType, "prefabs/weapons/Bullet");
    bloodPool = &MakePool(scene, "Blood Pool", simple_object_pool_type_blood,
                          "prefabs/effects/BloodSplash");
    soundPool = &MakePool(scene, "Sound Pool", simple_object_pool_type_sound,
                          "prefabs/effects/SoundEmitter");
    // Bullet pools form a list, so a second Build on the same world would add another one, while
    // the blood and sound pools would be replaced.
    world.bulletPools.emplace_back(bulletPool);
    world.bloodPool = bloodPool;
    world.soundPool = soundPool;
}

engine::GameObject& AddGround(engine::Scene& scene) {
    auto& ground = scene.CreateObject("Ground");
    ground.SetLayer(LayerIndex("Terrain"));
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
    return ground;
}

AiController& MakeZombie(engine::Scene& scene, const char* name, engine::Vec3 at) {
    auto& zombie = scene.CreateObject(name);
    zombie.SetTag("Enemy");
    zombie.SetLayer(LayerIndex("Moveable"));
    zombie.transform().SetPosition(at);
    // The zombie looks along -Z, so it faces a player who stands at a smaller z.
    zombie.transform().SetRotation(engine::LookRotation({0.0f, 0.0f, -1.0f}));
    auto& controller = zombie.AddComponent<engine::CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    // Half the height of 1.8, which puts the capsule's bottom at the zombie's origin.
    controller.center = {0.0f, 0.9f, 0.0f};
    return zombie.AddComponent<AiController>();
}

int LayerIndex(const char* name) {
    return engine::Engine::Current()->settings().NameToLayer(name);
}

}  // namespace nftest
