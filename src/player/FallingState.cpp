/*
 * Moves the actor while it falls and keeps the animator informed. Entering and updating both run
 * the same step, which refreshes the falling flag, computes the displacement, turns the character
 * and then moves it.
 */
#include "player/FallingState.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/Blackboard.h"
#include "player/Brain.h"
#include "world/AnimatorParameter.h"

namespace Quorvel {

void FallingState::Reflect(engine::FieldVisitor& v) {
    v("gravityFactor", gravityFactor);
}

void FallingState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (Blackboard* blackboard = GetBlackboard(animator)) {
        blackboard->actorState = actor_action_state_falling;
    }
    // Steps at once on entry, so that the flag and the position do not wait for the first update.
    UpdateActor(animator);
}

void FallingState::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                 int) {
    UpdateActor(animator);
}

void FallingState::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    engine::Log::Debug("FallingState Exit !!!");
}

void FallingState::UpdateActor(engine::Animator& animator) {
    // Scaling the time scales walking and gravity alike: a factor of 2 doubles both parts of the
    // displacement.
    const float t = animator.engine().time().deltaTime * gravityFactor;
    Blackboard* blackboard = GetBlackboard(animator);
    if (blackboard == nullptr) {
        return;
    }
    if (blackboard->actorBrain) {
        // Set before the move, so the flag describes where the actor stood at the start of this
        // step.
        animator.SetBool(AnimatorParameter::IsFalling, blackboard->actorBrain->IsFalling());
    }
    blackboard->ApplyGravityForActorSpeed(t);
    blackboard->ApplyForwardDirForActor();
    MoveActor(*blackboard);
}

}  // namespace Quorvel
