/*
 * Shoot takes a bullet and starts the gap countdown, and OnUpdate runs the countdowns down; Shoot
 * does not check the gap itself, so callers ask IsBulletReady first.
 */
#include "weapons/WeaponClip.h"

// The field types of the scene data live with the object model.
#include "platform/core/GameObject.h"

void WeaponClip::Reflect(engine::FieldVisitor& v) {
    v("clipSize", clipSize);
    v("reloadTime", reloadTime, {.min = 0});
    v("bulletReadyTime", bulletReadyTime, {.min = 0});
}

void WeaponClip::Setup() {
    leftBullet = clipSize;
    reloadLeftTime = -1.0f;
    bulletReadyLeftTime = -1.0f;
}

void WeaponClip::Shoot() {
    if (leftBullet <= 0) {
        return;
    }
    bulletReadyLeftTime = bulletReadyTime;
    --leftBullet;
    if (leftBullet == 0) {
        Reload();
    }
}

void WeaponClip::OnUpdate(float dt) {
    OnPrepareBullet(dt);
    OnPrepareClip(dt);
}

void WeaponClip::OnPrepareBullet(float dt) {
    bulletReadyLeftTime -= dt;
}

void WeaponClip::OnPrepareClip(float dt) {
    // Exactly 0 still counts down, so a reloadTime of 0 refills on the next update with a positive
    // dt.
    if (reloadLeftTime < 0.0f) {
        return;
    }
    reloadLeftTime -= dt;
    if (reloadLeftTime < 0.0f) {
        // This also clears the gap countdown, so the first shot after a reload need not wait.
        Setup();
    }
}

void WeaponClip::Reload() {
    if (reloadLeftTime > 0.0f) {
        return;
    }
    reloadLeftTime = reloadTime;
}
