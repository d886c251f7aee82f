#pragma once
// A dying zombie: its agent stops for good, one of three death animations plays and the
// controller dies (speech, kill sound, removal later). Final: it never thinks again.

#include "enemies/AiActionBase.h"

class AiActionDeath : public AiActionBase {
    NF_COMPONENT(AiActionDeath)
  public:
    AiActionDeath() : AiActionBase(ai_action_type_death) {}

    void OnCreate() override;
    void OnEnter() override;
};
