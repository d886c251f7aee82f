/*
 * Assembles a working zombie in code so that tests need no template, and adds box obstacles for it
 * to meet. Parts are made before those that refer to them: body, sense and mouth first, then the
 * controller and its actions, then the animated child. Both functions need a current engine to
 * look up layers, and the zombie also loads its clips and animator controller through it. The
 * pointers kept in the rig are only good while the scene's objects live.
 */
#include "ZombieRig.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"

namespace nftest {

void ZombieRig::Build(engine::Scene& scene, engine::Vec3 at) {
    engine::Engine& e = *engine::Engine::Current();
    root = &scene.CreateObject("Zombie");
    root->SetTag("Enemy");
    root->SetLayer(e.settings().NameToLayer("Moveable"));
    root->transform().SetPosition(at);
    auto& controller = root->AddComponent<engine::CharacterController>();
    controller.radius = 0.35f;
    controller.height = 1.8f;
    // Half the height of 1.8, so the capsule's foot is at the root's position and `at` is a point
    // on the ground.
    controller.center = {0.0f, 0.9f, 0.0f};
    agent = &root->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.35f;
    agent->height = 1.8f;
    sense = &root->AddComponent<Quorvel::EnemySense>();
    sense->heightOffset = 1.6f;
    mouth = &root->AddComponent<ActorMouth>();
    mouth->audioSource = &root->AddComponent<engine::AudioSource>();
    for (const char* clip : {"sounds/zombie_damage_0", "sounds/zombie_damage_1"}) {
        mouth->damageSpeeks.push_back(e.resources().Load<engine::AudioClip>(clip));
    }
    for (const char* clip : {"sounds/zombie_death_0", "sounds/zombie_death_1"}) {
        mouth->deathSpeeks.push_back(e.resources().Load<engine::AudioClip>(clip));
    }
    root->AddComponent<EnemyInfo>().enemyType = enemy_type_zombie_tank;
    ai = &root->AddComponent<AiController>();
    root->AddComponent<AiActionIdle>();
    patrol = &root->AddComponent<AiActionPatrol>();
    patrol->obstacleLayers.layers = {"Obstacle", "Wall"};
    chase = &root->AddComponent<AiActionChase>();
    attack = &root->AddComponent<AiActionAttack>();
    damage = &root->AddComponent<AiActionDamage>();
    root->AddComponent<AiActionDeath>();

    auto& model = scene.CreateObject("Model", &root->transform());
    animator = &model.AddComponent<engine::Animator>();
    animator->controller = e.resources().Load<engine::AnimatorController>("animators/Zombie");
    // Wired last because the animator sits on the child made just above.
    ai->animator = animator;
    ai->characterController = &controller;
    ai->enemySense = sense;
    ai->actorMouth = mouth;
}

engine::GameObject& AddBox(engine::Scene& scene, const char* layer, engine::Vec3 center,
                           engine::Vec3 size, bool trigger) {
    // The layer's name also serves as the object's name.
    engine::GameObject& box = scene.CreateObject(layer);
    box.SetLayer(engine::Engine::Current()->settings().NameToLayer(layer));
    box.transform().SetPosition(center);
    auto& collider = box.AddComponent<engine::BoxCollider>();
    collider.size = size;
    collider.isTrigger = trigger;
    return box;
}

}  // namespace nftest
