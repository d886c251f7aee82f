/*
 * Carries the rising part of a jump. Entering marks the blackboard and restarts the upward push,
 * then both entry and every update run UpdateActor, which adds gravity and the push to the shared
 * actorSpeed, applies the forward direction and lastly moves the actor. The push lives in
 * jumpSpeed and shrinks from frame to frame.
 */
#include "player/JumpUpState.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/Blackboard.h"
#include "player/Brain.h"
#include "player/Character.h"
#include "world/AnimatorParameter.h"
#include "world/GlobalDef.h"

namespace Quorvel {

void JumpUpState::Reflect(engine::FieldVisitor& v) {
    v("jumpStartSpeed", jumpStartSpeed);
}

void JumpUpState::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    if (Blackboard* blackboard = GetBlackboard(animator)) {
        blackboard->actorState = actor_action_state_jump;
    }
    // Must come before UpdateActor, which spends jumpSpeed in this same frame; the last jump may
    // have left it at or below zero.
    jumpSpeed = jumpStartSpeed;
    UpdateActor(animator);
}

void JumpUpState::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    UpdateActor(animator);
}

void JumpUpState::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    engine::Log::Debug("JumpUpState Exit !!!");
}

void JumpUpState::UpdateActor(engine::Animator& animator) {
    // The blackboard on the animator's object or its nearest ancestor that has one.
    Blackboard* blackboard = animator.gameObject().GetComponentInParent<Blackboard>();
    if (blackboard == nullptr) {
        return;
    }
    if (blackboard->actorBrain) {
        animator.SetBool(AnimatorParameter::IsFalling, blackboard->actorBrain->IsFalling());
    }
    const float t = animator.engine().time().deltaTime;
    blackboard->ApplyGravityForActorSpeed(t);
    // At 24 units per second and a frame of 0.02 s, the first push adds 0.48 along the character's
    // up axis. The subtraction may carry jumpSpeed below zero; this test then ends the push,
    // leaving gravity alone.
    if (jumpSpeed > 0.0f) {
        if (blackboard->character) {
            blackboard->actorSpeed += blackboard->character->transform().up() * jumpSpeed * t;
        }
        jumpSpeed -= GlobalDef::ACTOR_JUMP_SPEED_ACCEL * t;
    }
    blackboard->ApplyForwardDirForActor();
    MoveActor(*blackboard);
}

}  // namespace Quorvel
