/*
 * Turns drops in the player's blood into a fading image alpha and a camera shake. OnFrame first
 * ages the current fade, then compares the blood with the previous frame's and passes a loss to
 * Strike, which may restart the fade from a new peak. ShowStrength ends both paths, scaling the
 * strength by maxAlpha and the player's setting. The setting is read anew each time, so a change
 * shows on the next frame; it does not affect the shake.
 */
#include "ui/DamageVignette.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Image.h"
#include "player/ActorBlood.h"
#include "player/CameraShake.h"

void DamageVignette::Reflect(engine::FieldVisitor& v) {
    v("playerBlood", playerBlood);
    v("image", image);
    v("cameraShake", cameraShake);
    v("maxAlpha", maxAlpha, {.min = 0, .max = 1});
    v("minStrength", minStrength, {.min = 0, .max = 1});
    v("fullDamage", fullDamage, {.min = 1});
    v("fadeTime", fadeTime, {.min = 0.01f});
}

namespace {
constexpr std::string_view kSection = "ui";
constexpr engine::SettingField kSetting{
    .key = "damageFlash",
    .low = 0,
    .high = 1,
    .about = "how red the screen's edge flashes when the soldier is struck; 0 shows none",
    .label = "settings.damage_flash",
    .group = "settings.display",
    .order = 35,
    .step = 0.05f,
};
}  // namespace

void DamageVignette::RegisterSetting(engine::Engine& engine) {
    engine::Settings::Of(engine).RegisterGameSetting(kSection, kSetting, 1.0f);
}

float DamageVignette::Flash(const engine::UserSettings& settings) {
    return settings.GameValue(kSection, kSetting.key, 1.0f);
}

void DamageVignette::OnCreate() {
    if (!image) {
        image = GetComponent<engine::Image>();
    }
    // Strength is still 0, so this clears whatever alpha the image was authored with.
    ShowStrength();
}

float DamageVignette::StrengthOf(std::int32_t damage) const {
    if (damage <= 0) {
        return 0.0f;
    }
    const float share = static_cast<float>(damage) / fullDamage;
    // The lightest blows start at minStrength and the rest scales with damage. With the defaults,
    // 10 damage gives 0.35 + 0.65 * 0.4 = 0.61, and 25 or more gives 1.
    return std::clamp(minStrength + (1.0f - minStrength) * share, minStrength, 1.0f);
}

void DamageVignette::Strike(std::int32_t damage) {
    const float blow = StrengthOf(damage);
    // Compared with the faded strength, not the old peak: a 0.61 blow halfway through its fade
    // stands at 0.305, so a following blow of 0.48 restarts the fade. A weaker blow still shakes
    // the camera below.
    if (blow > 0.0f && blow >= strength) {
        peak = blow;
        age = 0.0f;
        strength = blow;
    }
    if (CameraShake* shake = cameraShake.Get(); shake != nullptr && blow > 0.0f) {
        shake->Shake(blow);
    }
    ShowStrength();
}

void DamageVignette::OnFrame() {
    age += engine().time().unscaledDeltaTime;
    // Ageing comes before the blood check, so a blow found in this frame is shown at its full
    // strength.
    strength = age < fadeTime ? peak * (1.0f - age / fadeTime) : 0.0f;
    if (const ActorBlood* blood = playerBlood.Get()) {
        const std::int32_t now = blood->CurBlood();
        // The first reading only sets the baseline. Healing raises it without a flash, and several
        // changes within one frame count as their net loss.
        if (lastBlood >= 0 && now < lastBlood) {
            Strike(lastBlood - now);
        }
        lastBlood = now;
    }
    ShowStrength();
}

void DamageVignette::ShowStrength() {
    engine::Image* target = image.Get();
    const float alpha = maxAlpha * strength * Flash(engine::Settings::Of(engine()).current());
    // shownAlpha starts at -1, which no computed alpha equals, so the first call with an image
    // always writes.
    if (target == nullptr || alpha == shownAlpha) {
        return;
    }
    target->color.a = alpha;
    shownAlpha = alpha;
}
