#pragma once
// Turns its object about an axis at a steady rate (degrees per second of scaled time).

#include "platform/core/Component.h"

namespace engine {

class Spinner : public Behaviour {
    NF_COMPONENT(Spinner)
  public:
    void Reflect(FieldVisitor& v) override;
    void OnFrame() override;

    Vec3 axis{0.0f, 1.0f, 0.0f};
    float degreesPerSecond = 90.0f;
};

}  // namespace engine
