#pragma once
// The visible beam of a spot light (the flashlight's cone in the night air): an additive,
// soft-edged cone from the object along its forward, `length` metres long, opening at
// `spotAngle` degrees from `startRadius` at the source, brightest near the source. Enabled and
// disabled together with its light.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class VolumetricBeam : public Behaviour {
    NF_COMPONENT(VolumetricBeam)
  public:
    float length = 8.0f;
    float spotAngle = 30.0f;
    float startRadius = 0.05f;
    Color color{1.0f, 0.95f, 0.8f, 1.0f};
    float intensity = 0.35f;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Radius of the cone `length` metres from the source.
    float EndRadius() const;
};

}  // namespace engine
