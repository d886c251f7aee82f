#pragma once
// Landing: the actor stands still until the landing clip ends.

#include "player/ActorState.h"

namespace Quorvel {

class LandState : public ActorState {
    NF_STATE_BEHAVIOUR(LandState)
  public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};

}  // namespace Quorvel
