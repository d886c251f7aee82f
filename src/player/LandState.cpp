/*
 * Marks the actor as landing on the blackboard when the state begins; this class overrides no
 * update, so it adds no movement of its own.
 */
#include "player/LandState.h"

#include "platform/core/Log.h"
#include "player/Blackboard.h"

namespace Quorvel {

void LandState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (Blackboard* blackboard = GetBlackboard(animator)) {
        blackboard->actorState = actor_action_state_land;
    }
}

void LandState::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    engine::Log::Debug("LandState Exit !!!");
}

}  // namespace Quorvel
