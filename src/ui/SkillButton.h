#pragma once
// A cooldown button: its icon (the image on the button's own object) fills over the cold
// time; the skill counts as ready once the icon is 99 % full, and triggering it empties the
// icon. The button itself is never disabled.

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "ui/SkillProgress.h"

class SkillButton : public engine::Behaviour {
    NF_COMPONENT(SkillButton)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;

    // The icon's fill, widened to double, is at least 0.99 (false without an icon).
    bool IsReady() const;
    // Restarts the cooldown when ready; otherwise nothing.
    void TriggerSkill();

    static constexpr double kReadyFill = 0.99;

    SkillProgress progress;
    engine::Ref<engine::Image> icon;  // replaced by the own object's image on creation
};
