#pragma once
// A player built in code as the game scene lays it out: the root with its brain, blackboard,
// input, character and companions, the animated model as a direct child, two guns, ground on
// the "Terrain" layer, a camera tagged "MainCamera" and the game world with two sticks.

#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/input/Joystick.h"
#include "platform/physics/CharacterController.h"
#include "player/ActorBlood.h"
#include "player/ActorBrain.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "player/InputComponent.h"
#include "player/WeaponRigs.h"
#include "support/TestEngine.h"
#include "weapons/Weapon.h"
#include "world/GameWorld.h"

namespace nftest {

struct PlayerRig {
    engine::GameObject* root = nullptr;
    engine::GameObject* model = nullptr;
    engine::GameObject* camera = nullptr;
    engine::GameObject* ground = nullptr;
    engine::Animator* animator = nullptr;
    engine::CharacterController* controller = nullptr;
    Quorvel::Blackboard* blackboard = nullptr;
    Quorvel::ActorBrain* brain = nullptr;
    InputComponent* input = nullptr;
    Character* character = nullptr;
    ActorBlood* blood = nullptr;
    WeaponRigs* rigs = nullptr;
    Weapon* pistol = nullptr;
    Weapon* rifle = nullptr;
    GameWorld* world = nullptr;
    engine::Joystick* moveStick = nullptr;
    engine::Joystick* aimStick = nullptr;
    engine::GameObject* pistolGripL = nullptr;
    engine::GameObject* rifleGripL = nullptr;
    engine::GameObject* handTargetL = nullptr;

    // Builds everything into `scene` (before it goes live); the player stands at `at`.
    void Build(engine::Scene& scene, engine::Vec3 at = {0.0f, 0.0f, 0.0f});
    // Sets a stick through the input module, as an input script would.
    void SetStick(engine::Engine& engine, engine::JoystickRole role, engine::Vec2 direction,
                  bool holding);
};

}  // namespace nftest
