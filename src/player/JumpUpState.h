#pragma once
// Rising: normal movement plus an upward push that starts at jumpStartSpeed and slows by
// ACTOR_JUMP_SPEED_ACCEL per second; reports "IsFalling" for the switch to falling.

#include "player/ActorState.h"

namespace Quorvel {

class JumpUpState : public ActorState {
    NF_STATE_BEHAVIOUR(JumpUpState)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

    float JumpSpeed() const { return jumpSpeed; }

    float jumpStartSpeed = 24.0f;  // units per second

  private:
    void UpdateActor(engine::Animator& animator);

    float jumpSpeed = 0.0f;
};

}  // namespace Quorvel
