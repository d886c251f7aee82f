#pragma once
// The scene's light environment: the ambient light every surface gets and exponential
// distance fog (density per metre) that fades far geometry into `fogColor` for the night
// look. The renderer uses the first enabled one; without one: dim blue ambient, no fog.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RenderSettings : public Behaviour {
    NF_COMPONENT(RenderSettings)
  public:
    Color ambientColor{0.10f, 0.11f, 0.16f, 1.0f};
    bool fog = true;
    Color fogColor{0.02f, 0.03f, 0.06f, 1.0f};
    float fogDensity = 0.03f;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
