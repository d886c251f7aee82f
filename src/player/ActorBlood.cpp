/*
 * Keeps the blood count, filled from totolBlood on creation, and reports active hits to the
 * Character on the same object.
 */
#include "player/ActorBlood.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Log.h"
#include "player/Character.h"

void ActorBlood::Reflect(engine::FieldVisitor& v) {
    v("totolBlood", totolBlood, {.min = 1});
    v("isActive", isActive);
    v("armour", armour, {.min = 0, .max = 0.9f});
}

void ActorBlood::OnCreate() {
    curBlood = totolBlood;
    character = GetComponent<Character>();
    if (!character) {
        engine::Log::Error("ActorBlood on " + gameObject().name +
                           ": no Character to tell of damage !!!");
    }
}

void ActorBlood::OnDamage(std::int32_t nDamage) {
    if (!isActive) {
        return;
    }
    if (armour > 0.0f && nDamage > 0) {
        // With armour 0.25 a blow of 10 gives 7.5, rounded to 8.
        const double taken = static_cast<double>(nDamage) * (1.0 - std::clamp(armour, 0.0f, 0.9f));
        nDamage = static_cast<std::int32_t>(std::lround(taken));
    }
    // 64-bit, so no damage value can wrap the result.
    const std::int64_t before = curBlood;
    const std::int64_t after = before - nDamage;
    curBlood = static_cast<std::int32_t>(std::clamp<std::int64_t>(after, 0, INT32_MAX));
    if (!character) {
        return;
    }
    // Blood 30 hit for 50 is stored as 0 and reports a death; a further hit starts from 0 and
    // counts as plain damage.
    if (before >= 1 && after <= 0) {
        character->OnDeath();
    } else {
        character->OnDamage();
    }
}

void ActorBlood::OnRemedy(std::int32_t nRemedy) {
    if (isActive) {
        // Healing stops at totolBlood. It also works from zero, after which a fatal hit reports a
        // death again.
        const std::int64_t healed = std::int64_t{curBlood} + nRemedy;
        curBlood =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(healed, INT32_MIN, totolBlood));
    }
}

float ActorBlood::GetFillAmount() const {
    return static_cast<float>(curBlood) / static_cast<float>(totolBlood);
}
