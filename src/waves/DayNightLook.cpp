/*
 * Each frame moves one number, daylight, towards 1 by day or 0 by night, and Apply turns it into
 * colours and fog between two sets of values. OnStart has to run first, because it copies the
 * scene's own light and fog as the night end of that blend. Without a world or a wave manager the
 * look stays as it is.
 */
#include "waves/DayNightLook.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"

namespace {

engine::Color Blend(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void DayNightLook::Reflect(engine::FieldVisitor& v) {
    v("sun", sun);
    v("renderSettings", renderSettings);
    v("daySunColor", daySunColor);
    v("dayAmbient", dayAmbient);
    v("dayFogColor", dayFogColor);
    v("dayFogDensity", dayFogDensity, {.min = 0});
    v("toDayTime", toDayTime, {.min = 0});
    v("toNightTime", toNightTime, {.min = 0});
}

void DayNightLook::OnStart() {
    if (sun) {
        nightSunColor = sun->color;
    }
    if (renderSettings) {
        nightAmbient = renderSettings->ambientColor;
        nightFogColor = renderSettings->fogColor;
        nightFogDensity = renderSettings->fogDensity;
    }
}

void DayNightLook::OnFrame() {
    const GameWorld* world = GameWorld::Instance();
    const Quorvel::WaveManager* waves = world != nullptr ? world->waveManager.Get() : nullptr;
    if (waves == nullptr) {
        return;
    }
    const bool day = waves->DayTime() == day_time_day;
    const float fade = day ? toDayTime : toNightTime;
    // A whole fade is a change of 1: with toDayTime at 6, a frame of 0.03 s moves daylight by
    // 0.005. A fade time of 0 gives a step of 1, which finishes in one frame and avoids dividing
    // by zero.
    const float step = fade > 0.0f ? engine().time().deltaTime / fade : 1.0f;
    const float next = std::clamp(daylight + (day ? step : -step), 0.0f, 1.0f);
    // The clamp gives exactly 0 or 1 at the ends, so nothing is written to the light or the fog
    // once a fade is over.
    if (next != daylight) {
        daylight = next;
        Apply();
    }
}

void DayNightLook::Apply() {
    // Eased so the change starts and ends gently.
    const float t = daylight * daylight * (3.0f - 2.0f * daylight);
    if (sun) {
        sun->color = Blend(nightSunColor, daySunColor, t);
    }
    if (renderSettings) {
        renderSettings->ambientColor = Blend(nightAmbient, dayAmbient, t);
        renderSettings->fogColor = Blend(nightFogColor, dayFogColor, t);
        renderSettings->fogDensity = nightFogDensity + (dayFogDensity - nightFogDensity) * t;
    }
}
