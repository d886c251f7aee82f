#pragma once
// A hurt zombie: it stands, flinches ("Damage0") and groans for handleTime, then idles and
// decides again at once. A hit while hurt does not restart it.

#include "enemies/AiActionBase.h"

class AiActionDamage : public AiActionBase {
    NF_COMPONENT(AiActionDamage)
  public:
    AiActionDamage() : AiActionBase(ai_action_type_damage) {}

    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnter() override;
    void OnUpdate() override;

    float handleTime = 1.0f;  // seconds hurt

  private:
    float handleElapsed = 0.0f;
};
