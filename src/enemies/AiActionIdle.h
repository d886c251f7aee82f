#pragma once
// A zombie standing still until its first think step, which picks chase (player seen) or
// patrol.

#include "enemies/AiActionBase.h"

class AiActionIdle : public AiActionBase {
    NF_COMPONENT(AiActionIdle)
  public:
    AiActionIdle() : AiActionBase(ai_action_type_idle) {}

    void OnEnter() override;
    void OnUpdate() override;

  private:
    void Idle() const;
};
