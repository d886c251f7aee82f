#pragma once
// Writes the player's state to the run trace every 30 frames: position, forward, blood,
// current weapon and movement state, so headless runs and bots can be checked from the trace.

#include "platform/core/Component.h"

class StateTracer : public engine::Behaviour {
    NF_COMPONENT(StateTracer)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnLateFrame() override;

    int interval = 30;  // frames between two state events
};
