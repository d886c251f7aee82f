/*
 * Keeps a light's settings, converts its type between text and enum, and fades its intensity. The
 * `lightType` string is the only stored form of the type: type() reads it afresh on each call and
 * SetType writes it. While enabled, the light is tracked by the Renderer.
 */
#include "platform/render/Light.h"

#include "platform/render/Renderer.h"

namespace engine {

void Light::Reflect(FieldVisitor& v) {
    v("lightType", lightType);
    v("color", color);
    v("intensity", intensity, {.min = 0});
    v("range", range, {.min = 0});
    v("spotAngle", spotAngle, {.min = 1, .max = 179});
}

std::string Light::Validate() const {
    // The comparison is exact, so "spot" in lower case is refused.
    if (lightType != "Directional" && lightType != "Spot" && lightType != "Point") {
        return "unknown lightType \"" + lightType + "\" (expected Directional, Spot or Point)";
    }
    return {};
}

void Light::OnEnable() {
    Renderer::Track(*this);
}

void Light::OnDisable() {
    Renderer::Untrack(*this);
}

LightType Light::type() const {
    if (lightType == "Directional") {
        return LightType::Directional;
    }
    if (lightType == "Spot") {
        return LightType::Spot;
    }
    // Any other text counts as Point, so a light with a lightType that Validate would refuse still
    // has a usable type.
    return LightType::Point;
}

void Light::SetType(LightType value) {
    switch (value) {
        case LightType::Directional:
            lightType = "Directional";
            break;
        case LightType::Spot:
            lightType = "Spot";
            break;
        case LightType::Point:
            lightType = "Point";
            break;
    }
}

TweenHandle Light::TweenIntensity(float to, float seconds, Ease ease) {
    // The callbacks outlive this call, so they hold a Ref and test it on every use rather than
    // keeping a bare `this`. With the light gone, the getter yields 0 and the setter does nothing.
    Ref<Light> self(this);
    return TweenScheduler::Of(engine()).To([self] { return self ? self->intensity : 0.0f; },
                                           [self](float value) {
                                               if (self) {
                                                   self->intensity = value;
                                               }
                                           },
                                           to, seconds, ease, Ref<Object>(this));
}

}  // namespace engine
