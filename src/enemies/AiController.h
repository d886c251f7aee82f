#pragma once
// The brain of one zombie: its blood and blow damage, its six actions and a small scheduler
// that exits the old action, enters the current one and lets it think once a thinking time
// has passed. Bullets, the actions and the death action drive it through its transitions.

#include <cstdint>

#include "platform/core/Component.h"
#include "world/GameEnums.h"

class AiController : public engine::Behaviour {
    NF_COMPONENT(AiController)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    // blood -= 20, then damage while blood stays above 0, else death; thinks at once.
    void OnAttackedByBullet();
    bool IsDeath() const { return curActionType == ai_action_type_death; }
    ai_action_type ActionType() const { return curActionType; }

    float blood = 100.0f;  // may go below 0

  private:
    ai_action_type curActionType = ai_action_type_idle;
};
