/*
 * Turns drops in the player's blood into a fading screen image and a camera shake. OnFrame first
 * ages the current fade, then compares the blood with the last reading and passes a loss to
 * Strike, so a new blow is weighed against what is left of the old one.
 */
#include "ui/DamageVignette.h"

#include <algorithm>

#include "platform/core/Engine.h"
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

void DamageVignette::OnCreate() {
    if (!image) {
        image = GetComponent<engine::Image>();
    }
    ShowStrength();
}

float DamageVignette::StrengthOf(std::int32_t damage) const {
    if (damage <= 0) {
        return 0.0f;
    }
    // With the defaults, 10 damage gives a share of 0.4 and a strength of 0.35 + 0.65 × 0.4 =
    // 0.61; 25 or more gives 1.
    const float share = static_cast<float>(damage) / fullDamage;
    return std::clamp(minStrength + (1.0f - minStrength) * share, minStrength, 1.0f);
}

void DamageVignette::Strike(std::int32_t damage) {
    const float blow = StrengthOf(damage);
    if (blow > 0.0f && blow >= strength) {
        peak = blow;
        age = 0.0f;
        strength = blow;
    }
    // A blow too weak to restart the fade still shakes the camera.
    if (CameraShake* shake = cameraShake.Get(); shake != nullptr && blow > 0.0f) {
        shake->Shake(blow);
    }
    ShowStrength();
}

void DamageVignette::OnFrame() {
    age += engine().time().unscaledDeltaTime;
    strength = age < fadeTime ? peak * (1.0f - age / fadeTime) : 0.0f;
    if (const ActorBlood* blood = playerBlood.Get()) {
        const std::int32_t now = blood->CurBlood();
        // The first reading only sets the baseline, and healing raises it without a strike.
        if (lastBlood >= 0 && now < lastBlood) {
            Strike(lastBlood - now);
        }
        lastBlood = now;
    }
    ShowStrength();
}

void DamageVignette::ShowStrength() {
    engine::Image* target = image.Get();
    const float alpha = maxAlpha * strength;
    // shownAlpha starts at -1, which no strength can produce, so the first call with an image
    // writes its alpha.
    if (target == nullptr || alpha == shownAlpha) {
        return;
    }
    target->color.a = alpha;
    shownAlpha = alpha;
}
