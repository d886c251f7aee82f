#pragma once
// Dodging: normal movement plus a thrust along the facing that starts at dodgeStartSpeed and
// slows by ACTOR_JUMP_SPEED_ACCEL per second.

#include "player/ActorState.h"

namespace Quorvel {

class DodgeState : public ActorState {
    NF_STATE_BEHAVIOUR(DodgeState)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;

    float DodgeSpeed() const { return dodgeSpeed; }

    float dodgeStartSpeed = 6.0f;  // units per second

  private:
    float dodgeSpeed = 0.0f;
};

}  // namespace Quorvel
