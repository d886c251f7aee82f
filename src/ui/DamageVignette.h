#pragma once
// The red edge of the screen when the player is struck: watches the player's blood and, on
// each drop, shows its image (a full-screen vignette on the HUD canvas) with an alpha that
// grows with the blow, fading out linearly over `fadeTime` of unscaled time (so it also
// clears under the pause menu), and shakes the camera by the same strength. A weaker blow
// during a stronger fade leaves the fade as it is. The player's `ui.damageFlash` setting (a
// game setting registered by RegisterSetting, 0 to 1) scales the red, down to none.

#include <cstdint>

#include "platform/core/Component.h"

class ActorBlood;
class CameraShake;

namespace engine {
class Image;
struct UserSettings;
}  // namespace engine

class DamageVignette : public engine::Behaviour {
    NF_COMPONENT(DamageVignette)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    // Without an image set, takes the one on this object.
    void OnCreate() override;
    void OnFrame() override;

    // A blow of `damage` blood: the vignette and the shake at its strength.
    void Strike(std::int32_t damage);
    // 0 (clear) to 1 (the strongest blow, just landed).
    float Strength() const { return strength; }
    // The strength of a fresh blow of `damage` blood, minStrength to 1.
    float StrengthOf(std::int32_t damage) const;

    // Registers the player's setting, `damageFlash` of the settings file's "ui" section (1 by
    // default), as a game setting of the engine's settings.
    static void RegisterSetting(engine::Engine& engine);
    // The setting in `settings`, 0 to 1 (1 when it is not registered).
    static float Flash(const engine::UserSettings& settings);

    engine::Ref<ActorBlood> playerBlood;
    engine::Ref<engine::Image> image;
    engine::Ref<CameraShake> cameraShake;  // may be absent
    float maxAlpha = 0.8f;                 // image alpha at strength 1
    float minStrength = 0.35f;             // the lightest blow's strength
    float fullDamage = 25.0f;              // blood a blow takes at strength 1
    float fadeTime = 0.5f;                 // unscaled seconds from a blow to clear

  private:
    void ShowStrength();

    float strength = 0.0f;
    float peak = 0.0f;  // strength of the blow the fade started from
    float age = 0.0f;   // unscaled seconds since that blow
    float shownAlpha = -1.0f;
    std::int32_t lastBlood = -1;  // -1: not read yet
};
