#pragma once
// A light: "Directional" (the sun or moon; shines along the object's forward, everywhere),
// "Spot" (the flashlight: a cone of `spotAngle` degrees along forward, fading out at `range`
// metres) or "Point" (all around, fading out at `range`). Intensity scales the colour and
// may be tweened (day and night fades). Disabled lights and intensity 0 light nothing.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/tween/TweenScheduler.h"

namespace engine {

enum class LightType { Directional, Spot, Point };

class Light : public Behaviour {
    NF_COMPONENT(Light)
  public:
    std::string lightType = "Point";
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;
    void OnDisable() override;

    LightType type() const;
    void SetType(LightType value);

    // Fades `intensity` from its value when the tween starts to `to` over `seconds` of
    // scaled time; dropped if the light is destroyed first.
    TweenHandle TweenIntensity(float to, float seconds, Ease ease = Ease::Linear);
};

}  // namespace engine
