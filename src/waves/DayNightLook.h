#pragma once
// How the arena looks by day and by night: the sun's colour, the ambient light and the fog
// blend from their night values (the scene's own, taken at start) to the day values below
// while the wave manager's day lasts, and back at nightfall, so dawn reads as daylight and not
// only as a brighter moon. The sun's intensity stays the wave manager's.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"

class DayNightLook : public engine::Behaviour {
    NF_COMPONENT(DayNightLook)
  public:
    engine::Ref<engine::Light> sun;
    engine::Ref<engine::RenderSettings> renderSettings;
    engine::Color daySunColor{1.0f, 0.93f, 0.78f, 1.0f};
    engine::Color dayAmbient{0.58f, 0.58f, 0.62f, 1.0f};
    engine::Color dayFogColor{0.5f, 0.55f, 0.62f, 1.0f};
    float dayFogDensity = 0.006f;  // per metre
    float toDayTime = 6.0f;        // seconds, as the wave manager's dawn fade
    float toNightTime = 1.0f;      // seconds, as its nightfall fade

    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnFrame() override;

    // 0 at night, 1 by full day.
    float Daylight() const { return daylight; }

  private:
    void Apply();

    engine::Color nightSunColor;
    engine::Color nightAmbient;
    engine::Color nightFogColor;
    float nightFogDensity = 0.0f;
    float daylight = 0.0f;
};
