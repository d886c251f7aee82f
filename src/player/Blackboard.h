#pragma once
// The actor's shared movement state: its animator, controller and companions, the current
// movement state, this frame's displacement, and three facing wishes (shoot, auto-aim,
// move) of which the first non-zero one turns the character every frame.

#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/physics/CharacterController.h"
#include "world/GameEnums.h"

namespace Quorvel {

class Brain;

}  // namespace Quorvel

class Character;
class CharacterAim;

namespace Quorvel {

class Blackboard final : public engine::Behaviour {
    NF_COMPONENT(Blackboard)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    engine::Vec3 MoveDir() const { return moveDir; }
    engine::Vec3 ShootDir() const { return shootDir; }
    engine::Vec3 AutoAimDir() const { return autoAimDir; }
    void ChangeMoveDir(engine::Vec3 dir) { moveDir = dir; }
    void ChangeShootDir(engine::Vec3 dir) { shootDir = dir; }
    void ChangeAutoAimDir(engine::Vec3 dir) { autoAimDir = dir; }

    // actorSpeed = moveDir × ACTOR_MOVE_SPEED × deltaTime + (0, −WORLD_GRAVITY × deltaTime, 0).
    void ApplyGravityForActorSpeed(float deltaTime);
    // Turns the character along the shoot, else auto-aim, else move direction.
    void ApplyForwardDirForActor();

    engine::Ref<engine::Animator> animator;
    engine::Ref<Character> character;
    engine::Ref<CharacterAim> characterAim;
    engine::Ref<Brain> actorBrain;
    engine::Ref<engine::CharacterController> characterController;
    actor_action_state actorState = actor_action_state_locomotion;
    engine::Vec3 actorSpeed{0.0f};  // displacement to apply this frame, world units

  private:
    engine::Vec3 moveDir{0.0f};
    engine::Vec3 shootDir{0.0f};
    engine::Vec3 autoAimDir{0.0f};
};

}  // namespace Quorvel
