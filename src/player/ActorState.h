#pragma once
// Base of the player's movement-state behaviours: finds the blackboard on the parent of the
// animator's object (the model is a direct child of the player's root).

#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace Quorvel {

class Blackboard;

class ActorState : public engine::StateMachineBehaviour {
  public:
    static Blackboard* GetBlackboard(engine::Animator& animator);

  protected:
    // Moves the actor by the blackboard's actorSpeed when its controller is enabled.
    static void MoveActor(Blackboard& blackboard);
};

}  // namespace Quorvel
