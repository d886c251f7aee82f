/*
 * Each frame adds the elapsed time to the cooldown record and copies its share into the icon's
 * fill, from which readiness is then judged.
 */
#include "ui/SkillButton.h"

#include "platform/core/Engine.h"

void SkillButton::Reflect(engine::FieldVisitor& v) {
    v("progress", progress);
    v("icon", icon);
}

void SkillButton::OnCreate() {
    icon = gameObject().GetComponent<engine::Image>();
}

void SkillButton::OnFrame() {
    progress.Step(engine().time().deltaTime);
    if (icon) {
        icon->SetFillAmount(progress.Progress());
    }
}

bool SkillButton::IsReady() const {
    // With a 2 s cold time this turns true at about 1.98 s.
    return icon && static_cast<double>(icon->GetFillAmount()) >= kReadyFill;
}

void SkillButton::TriggerSkill() {
    if (IsReady()) {
        progress.Reset();
    }
}
