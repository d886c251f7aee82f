/*
 * Gives the zombie actions their shared run state, null-tolerant access to the controller's sense
 * and animator, and control of the navigation agent. The controller reads the run state to decide
 * which actions to exit and enter, so an override of OnEnter or OnExit has to call the base
 * version.
 */
#include "enemies/AiActionBase.h"

#include "enemies/AiController.h"
#include "enemies/EnemySense.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "world/AnimatorParameter.h"

void AiActionBase::OnEnter() {
    // Left at stopped, the current action would be entered again on each of the controller's
    // steps.
    actionState = ai_action_state_running;
}

void AiActionBase::OnExit() {
    actionState = ai_action_state_stopped;
}

Quorvel::EnemySense* AiActionBase::Sense() const {
    return aiController ? aiController->enemySense.Get() : nullptr;
}

engine::Animator* AiActionBase::Anim() const {
    return aiController ? aiController->animator.Get() : nullptr;
}

engine::Transform* AiActionBase::FindTarget() const {
    // A non-null target implies a non-null sense, which lets callers use Sense() unchecked after
    // testing the target.
    Quorvel::EnemySense* sense = Sense();
    return sense != nullptr ? sense->FindTarget() : nullptr;
}

float AiActionBase::StepTime() const {
    return aiController ? aiController->StepTime() : engine().time().deltaTime;
}

void AiActionBase::SetForwardSpeed(float value) const {
    if (engine::Animator* animator = Anim()) {
        animator->SetFloat(AnimatorParameter::ForwardSpeed, value);
    }
}

void AiActionBase::SetTrigger(std::string_view name) const {
    if (engine::Animator* animator = Anim()) {
        animator->SetTrigger(name);
    }
}

void AiActionBase::FindNavAgent() {
    navAgent = GetComponent<engine::NavMeshAgent>();
}

void AiActionBase::StopAgent() const {
    if (navAgent) {
        navAgent->speed = 0.0f;
        navAgent->isStopped = true;
    }
}

void AiActionBase::ResumeAgent() const {
    if (navAgent) {
        // Clears only the stop flag; a speed zeroed by StopAgent stays zero until the chase sets
        // it.
        navAgent->isStopped = false;
    }
}
