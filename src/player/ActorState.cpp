/*
 * Shared helpers that find the blackboard from an animator and move the actor through it.
 */
#include "player/ActorState.h"

#include "platform/core/GameObject.h"
#include "player/Blackboard.h"

namespace Quorvel {

// Returns null when the animator's object has no parent, so check before passing the result to
// MoveActor.
Blackboard* ActorState::GetBlackboard(engine::Animator& animator) {
    engine::Transform* parent = animator.transform().parent();
    return parent != nullptr ? parent->gameObject().GetComponent<Blackboard>() : nullptr;
}

void ActorState::MoveActor(Blackboard& blackboard) {
    if (blackboard.characterController && blackboard.characterController->IsEnabled()) {
        blackboard.characterController->Move(blackboard.actorSpeed);
    }
}

}  // namespace Quorvel
