/*
 * Runs the walking state: each update adds gravity to the blackboard's speed, splits the move
 * direction into forward and sideways parts for the animator, then moves the actor and switches
 * the character's run state. The animator is fed before the controller is checked, so its floats
 * stay current even when no movement follows.
 */
#include "player/LocomotionState.h"

#include "platform/core/Engine.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "world/AnimatorParameter.h"

namespace Quorvel {
namespace {

// Length of the projection of v onto axis, negated when it points against the axis.
float SignedProjection(engine::Vec3 v, engine::Vec3 axis) {
    // Dividing by the length lets the axis be of any size: v (3, 0, 4) on axis (0, 0, 2) gives 8 /
    // 2 = 4. A zero axis, as passed when there is no character, yields 0 instead of a division by
    // zero.
    const float axisLength = engine::Magnitude(axis);
    return axisLength > 0.0f ? engine::Dot(v, axis) / axisLength : 0.0f;
}

}  // namespace

void LocomotionState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                   int) {
    if (Blackboard* blackboard = GetBlackboard(animator)) {
        blackboard->actorState = actor_action_state_locomotion;
    }
}

void LocomotionState::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&,
                                    int) {
    Blackboard* blackboard = GetBlackboard(animator);
    if (blackboard == nullptr) {
        return;
    }
    blackboard->ApplyGravityForActorSpeed(animator.engine().time().deltaTime);
    engine::Vec3 f(0.0f);
    engine::Vec3 r(0.0f);
    if (blackboard->character) {
        f = blackboard->character->transform().forward();
        r = blackboard->character->transform().right();
    }
    const float ySpeed = SignedProjection(blackboard->MoveDir(), f);
    const float xSpeed = SignedProjection(blackboard->MoveDir(), r);
    animator.SetFloat(AnimatorParameter::YSpeed, ySpeed);
    animator.SetFloat(AnimatorParameter::XSpeed, xSpeed);
    // Without an enabled controller the actor is not moved and the run state keeps its last
    // setting.
    if (!blackboard->characterController || !blackboard->characterController->IsEnabled()) {
        return;
    }
    MoveActor(*blackboard);
    if (blackboard->character) {
        if (ySpeed != 0.0f || xSpeed != 0.0f) {
            blackboard->character->EnterRunState();
        } else {
            blackboard->character->ExitRunState();
        }
    }
}

}  // namespace Quorvel
