#pragma once
// Falling: movement and gravity scaled by gravityFactor; reports "IsFalling" for the switch
// to landing.

#include "player/ActorState.h"

namespace Quorvel {

class FallingState : public ActorState {
    NF_STATE_BEHAVIOUR(FallingState)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;

    float gravityFactor = 1.0f;  // scales the whole falling step

  private:
    void UpdateActor(engine::Animator& animator);
};

}  // namespace Quorvel
