#pragma once
// A small shake of the game camera when the player is struck: an offset of up to `amplitude`
// metres × the blow's strength that jitters and dies out over `decayTime`. SimpleCameraFollow
// on the same object adds it on top of its eased position, so the camera never drifts from
// its offset. Nothing happens while the player's `ui.cameraShake` setting (a flag of the game's
// own, registered by RegisterSetting) is off. The jitter
// is a fixed sum of sines of the shake's own time: it draws nothing from the game's random
// sequence.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/settings/UserSettings.h"

class CameraShake : public engine::Behaviour {
    NF_COMPONENT(CameraShake)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    // Starts a shake of `strength` (0 to 1); a weaker blow during a stronger shake leaves it.
    void Shake(float strength);
    // The offset to add now (zero when still, or when the setting is off).
    engine::Vec3 Offset() const;
    // The shake's current size, 0 to 1 (its envelope, without the jitter).
    float Level() const;

    // Registers the player's setting, `cameraShake` of the settings file's "ui" section (on by
    // default), as a game section of the engine's settings.
    static void RegisterSetting(engine::Engine& engine);
    // The setting in `settings` (on when it is not registered); and setting it.
    static bool Enabled(const engine::UserSettings& settings);
    static void SetEnabled(engine::UserSettings& settings, bool on);

    float amplitude = 0.06f;  // metres at strength 1
    float decayTime = 0.25f;  // scaled seconds to stillness
    float frequency = 24.0f;  // jitters per second

  private:
    bool Allowed() const;
    float Envelope(float age) const;

    float strength = 0.0f;
    double startTime = -1.0e9;
};
