#pragma once
// A zombie striking the player in its attack field: a swing at most once per coldTime, whose
// blow is judged half a cool-down later by the damage sector. It idles once the player has
// left the field, the attack animation has ended and the cool-down is over.

#include "enemies/AiActionBase.h"

class AiActionAttack : public AiActionBase {
    NF_COMPONENT(AiActionAttack)
  public:
    AiActionAttack() : AiActionBase(ai_action_type_attack) {}

    void Reflect(engine::FieldVisitor& v) override;
    // The first swing needs no cool-down: coldElapsed starts at coldTime.
    void OnCreate() override;
    void OnEnter() override;
    void OnUpdate() override;

    float coldTime = 2.0f;  // seconds between swings; the blow lands after half of it

  private:
    void AttackTarget(engine::Transform& target);
    bool IsPlayingAttack() const;

    float coldElapsed = 0.0f;  // seconds since the last swing
};
