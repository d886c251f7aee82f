/*
 * Runs the dodge while its animator state is active: entering resets the thrust and marks the
 * actor as dodging, which makes Brain refuse new jumps and dodges. Each update builds one
 * displacement and hands it to MoveActor.
 */
#include "player/DodgeState.h"

#include "platform/core/Engine.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "world/GlobalDef.h"

namespace Quorvel {

void DodgeState::Reflect(engine::FieldVisitor& v) {
    v("dodgeStartSpeed", dodgeStartSpeed);
}

void DodgeState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    dodgeSpeed = dodgeStartSpeed;
    if (Blackboard* blackboard = GetBlackboard(animator)) {
        blackboard->actorState = actor_action_state_dodge;
    }
}

void DodgeState::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    Blackboard* blackboard = GetBlackboard(animator);
    if (blackboard == nullptr) {
        return;
    }
    const float t = animator.engine().time().deltaTime;
    // The order matters: this call overwrites actorSpeed, so the thrust must come after it, and
    // the facing is updated before forward() is read.
    blackboard->ApplyGravityForActorSpeed(t);
    blackboard->ApplyForwardDirForActor();
    // Once the thrust is used up, walking and gravity carry on until the animator leaves the
    // state.
    if (dodgeSpeed > 0.0f) {
        if (blackboard->character) {
            blackboard->actorSpeed += blackboard->character->transform().forward() * dodgeSpeed * t;
        }
        dodgeSpeed -= GlobalDef::ACTOR_JUMP_SPEED_ACCEL * t;
    }
    MoveActor(*blackboard);
}

}  // namespace Quorvel
