#pragma once
// Turns a pick-up's model about an axis at a steady rate so it catches the eye.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class ItemSpinner : public engine::Behaviour {
    NF_COMPONENT(ItemSpinner)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnFrame() override;

    engine::Vec3 axis{0.0f, 1.0f, 0.0f};  // local axis
    float degreesPerSecond = 120.0f;      // of scaled time
};
