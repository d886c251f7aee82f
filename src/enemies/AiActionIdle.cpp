/*
 * Zeroes the forward speed on entry; each think step then requests a transition, an absent target
 * counting as one out of sight.
 */
#include "enemies/AiActionIdle.h"

#include "enemies/AiController.h"
#include "enemies/EnemySense.h"

void AiActionIdle::OnEnter() {
    AiActionBase::OnEnter();
    Idle();
}

void AiActionIdle::OnUpdate() {
    const engine::Transform* target = FindTarget();
    if (target != nullptr && Sense()->DetectTargetInSenseView(target)) {
        aiController->OnTargetEnterSenseArea();
    } else {
        aiController->OnTargetOutSenseArea();
    }
}

void AiActionIdle::Idle() const {
    SetForwardSpeed(0.0f);
}
