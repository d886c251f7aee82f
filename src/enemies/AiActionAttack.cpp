/*
 * Each update advances one timer, coldElapsed, then either tries a swing or, with the target out
 * of the field, tells the controller so. A swing resets that timer, fires the animation trigger
 * and queues the blow as a delayed call back to the controller.
 */
#include "enemies/AiActionAttack.h"

#include "enemies/AiController.h"
#include "enemies/EnemySense.h"
#include "foundation/Utils.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "world/AnimatorParameter.h"
#include "world/AnimatorStateName.h"

void AiActionAttack::Reflect(engine::FieldVisitor& v) {
    v("coldTime", coldTime, {.min = 0});
}

void AiActionAttack::OnCreate() {
    FindNavAgent();
    coldElapsed = coldTime;
}

// Leaves coldElapsed alone, so re-entering the attack cannot cut a cool-down short.
void AiActionAttack::OnEnter() {
    AiActionBase::OnEnter();
    StopAgent();
}

void AiActionAttack::OnUpdate() {
    coldElapsed += StepTime();
    engine::Transform* target = FindTarget();
    if (target == nullptr) {
        return;
    }
    if (Sense()->DetectTargetInAttackField(target)) {
        AttackTarget(*target);
    } else if (!IsPlayingAttack() && coldElapsed > coldTime) {
        aiController->OnTargetOutAttackArea();
    }
}

void AiActionAttack::AttackTarget(engine::Transform& target) {
    // OnUpdate calls this on every update with the target in the field, so this test alone spaces
    // the swings. With coldTime 2, a swing resets to 0 and the blow is due at 1 s.
    if (!(coldElapsed > coldTime)) {
        return;
    }
    coldElapsed = 0.0f;
    transform().LookAt(target.position());
    SetTrigger(AnimatorParameter::AttackO);
    // Weak references: a player or zombie destroyed before the blow reads as absent and the
    // blow is dropped; a zombie that merely died still delivers it.
    Utils::Instance().PerformFunctionWithDelay(
        engine(),
        [controller = aiController, victim = engine::Ref<engine::GameObject>(target.gameObject())] {
            if (controller && victim) {
                controller->OnAttackTarget(&victim->transform());
            }
        },
        coldTime * 0.5f);
}

bool AiActionAttack::IsPlayingAttack() const {
    const engine::Animator* animator = Anim();
    // Without an animator, the cool-down alone decides when the attack may end.
    if (animator == nullptr) {
        return false;
    }
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    return state.IsName(AnimatorStateName::AttackX) || state.IsName(AnimatorStateName::AttackO);
}
