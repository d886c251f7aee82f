#pragma once
// Walking: moves the actor by the stick every frame and feeds "XSpeed"/"YSpeed" (the move
// direction along the character's right and forward axes) to the animator.

#include "player/ActorState.h"

namespace Quorvel {

class LocomotionState : public ActorState {
    NF_STATE_BEHAVIOUR(LocomotionState)
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
};

}  // namespace Quorvel
