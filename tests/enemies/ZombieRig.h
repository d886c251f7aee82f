#pragma once
// A zombie built in code as the templates lay it out: the root tagged "Enemy" on "Moveable"
// with its controller, six actions, agent, character controller, sense, mouth and info, and
// the animated model as a child.

#include "enemies/AiActionAttack.h"
#include "enemies/AiActionChase.h"
#include "enemies/AiActionDamage.h"
#include "enemies/AiActionDeath.h"
#include "enemies/AiActionIdle.h"
#include "enemies/AiActionPatrol.h"
#include "enemies/AiController.h"
#include "enemies/EnemyInfo.h"
#include "enemies/EnemySense.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "player/ActorMouth.h"

namespace nftest {

struct ZombieRig {
    engine::GameObject* root = nullptr;
    engine::Animator* animator = nullptr;
    AiController* ai = nullptr;
    Quorvel::EnemySense* sense = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    AiActionPatrol* patrol = nullptr;
    AiActionChase* chase = nullptr;
    AiActionAttack* attack = nullptr;
    AiActionDamage* damage = nullptr;
    ActorMouth* mouth = nullptr;

    // Builds into `scene`; the zombie stands at `at` facing +Z.
    void Build(engine::Scene& scene, engine::Vec3 at = {0.0f, 0.0f, 0.0f});
};

// A box collider on a named layer; `trigger` makes it a trigger volume.
engine::GameObject& AddBox(engine::Scene& scene, const char* layer, engine::Vec3 center,
                           engine::Vec3 size, bool trigger = false);

}  // namespace nftest
