/*
 * Holds a hurt zombie in place until a timer fed by think steps runs out, then reports to the
 * controller. The component is reused for each injury, so entering zeroes the timer.
 */
#include "enemies/AiActionDamage.h"

#include "enemies/AiController.h"
#include "platform/core/Engine.h"
#include "player/ActorMouth.h"

namespace {
constexpr std::string_view kDamageTrigger = "Damage0";
}

void AiActionDamage::Reflect(engine::FieldVisitor& v) {
    v("handleTime", handleTime, {.min = 0});
}

void AiActionDamage::OnCreate() {
    FindNavAgent();
}

void AiActionDamage::OnEnter() {
    AiActionBase::OnEnter();
    StopAgent();
    SetTrigger(kDamageTrigger);
    if (aiController && aiController->actorMouth) {
        aiController->actorMouth->PlayDamageSpeek();
    }
    handleElapsed = 0.0f;
}

void AiActionDamage::OnUpdate() {
    handleElapsed += StepTime();
    // The limit must be exceeded: with handleTime 1 and steps of 0.25, the fifth step ends it, not
    // the fourth.
    if (handleElapsed > handleTime) {
        aiController->OnDamageEnd();
    }
}
