/*
 * Holds a single shake as a strength and a start time and works out the camera offset from them on
 * demand, so nothing here has to run every frame. Shake stores the two values, Envelope turns the
 * shake's age into a fading size, and Offset multiplies that size into a sine jitter. The player's
 * setting is checked both when a shake starts and when it is read, so turning it off stills a
 * running shake at once.
 */
#include "player/CameraShake.h"

#include <cmath>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"

void CameraShake::Reflect(engine::FieldVisitor& v) {
    v("amplitude", amplitude, {.min = 0});
    v("decayTime", decayTime, {.min = 0.01f});
    v("frequency", frequency, {.min = 0});
}

namespace {
constexpr std::string_view kSection = "ui";
constexpr engine::SettingField kSetting{
    .key = "cameraShake",
    .about = "the camera shakes a few centimetres when the soldier is struck",
    .label = "settings.camera_shake",
    .group = "settings.display",
    .order = 34,
};
}  // namespace

void CameraShake::RegisterSetting(engine::Engine& engine) {
    engine::Settings::Of(engine).RegisterGameSetting(kSection, kSetting, true);
}

bool CameraShake::Enabled(const engine::UserSettings& settings) {
    return settings.GameValue(kSection, kSetting.key, true);
}

void CameraShake::SetEnabled(engine::UserSettings& settings, bool on) {
    settings.SetGameValue(kSection, kSetting.key, on);
}

bool CameraShake::Allowed() const {
    return Enabled(engine::Settings::Of(engine()).current());
}

// Fades with the square of the time left: at strength 1 and decayTime 0.25, an age of 0.125 leaves
// 0.5 and gives 0.25.
float CameraShake::Envelope(float age) const {
    if (age < 0.0f || age >= decayTime) {
        return 0.0f;
    }
    const float left = 1.0f - age / decayTime;
    return strength * left * left;
}

void CameraShake::Shake(float blow) {
    if (!Allowed()) {
        return;
    }
    blow = engine::Clamp01(blow);
    const double now = engine().time().timeAsDouble;
    // Compares with what remains of the running shake, not its initial strength, so a blow of 0.3
    // replaces a full one that has faded to 0.25. An equal blow restarts it.
    if (blow >= Envelope(static_cast<float>(now - startTime))) {
        strength = blow;
        startTime = now;
    }
}

float CameraShake::Level() const {
    if (!Allowed()) {
        return 0.0f;
    }
    return Envelope(static_cast<float>(engine().time().timeAsDouble - startTime));
}

engine::Vec3 CameraShake::Offset() const {
    const float level = Level();
    if (level <= 0.0f) {
        return engine::Vec3(0.0f);
    }
    const float age = static_cast<float>(engine().time().timeAsDouble - startTime);
    const float phase = 2.0f * engine::kPi * frequency * age;
    // Incommensurate rates per axis, so the path never repeats within a shake.
    const engine::Vec3 jitter(std::sin(phase + 0.4f), std::sin(phase * 1.37f + 2.1f),
                              0.5f * std::sin(phase * 0.71f + 4.3f));
    return jitter * (amplitude * level);
}
