#pragma once
// A gun's magazine bookkeeping, a plain record the weapon owns: bullets left, the minimum
// time between shots and the reload countdown. Two countdowns drive it; a negative value in
// either is the idle sentinel (the next shot is allowed / no reload is running). A reload
// starts only when the last bullet leaves and always refills the whole magazine.

#include <cstdint>

#include "platform/core/Reflection.h"

class WeaponClip {
  public:
    void Reflect(engine::FieldVisitor& v);

    // Full magazine, both countdowns at -1.
    void Setup();
    // Spends one bullet (nothing when empty); the last one starts the reload.
    void Shoot();
    // Advances the ready countdown, then the reload countdown, by dt seconds.
    void OnUpdate(float dt);

    bool IsBulletReady() const { return bulletReadyLeftTime < 0.0f && leftBullet > 0; }
    std::int32_t LeftBullet() const { return leftBullet; }
    // A countdown of exactly 0 does not count as reloading.
    bool IsReloading() const { return reloadLeftTime > 0.0f; }

    std::int32_t clipSize = 10;    // bullets in a full magazine; 0 or less never fires
    float reloadTime = 2.0f;       // seconds
    float bulletReadyTime = 0.1f;  // seconds between two shots

  private:
    void OnPrepareBullet(float dt);
    void OnPrepareClip(float dt);
    void Reload();

    float bulletReadyLeftTime = -1.0f;  // seconds; keeps falling below 0, only its sign counts
    std::int32_t leftBullet = 10;
    float reloadLeftTime = -1.0f;  // seconds; negative while no reload runs
};
