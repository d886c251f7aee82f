#pragma once
// A gun: the player's pistol and rifle, a turret's gun, a helicopter's gun. Shoot() is the
// one way anything fires; the clip decides whether a bullet is ready. Bullets come from the
// game world's bullet pool of the weapon type's row in GunKinds, looked up once on first
// activation. Each frame the laser ray (if any) sets the sight's length and IsEnemyFront, then
// the clip's countdowns advance; while the weapon's object is inactive both stand still.

#include <cstdint>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "weapons/WeaponClip.h"
#include "weapons/WeaponLazerLine.h"
#include "world/GameEnums.h"

class SimpleObjectPool;

class Weapon : public engine::Behaviour {
    NF_COMPONENT(Weapon)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnFrame() override;

    // Fires one bullet from spawnPoint along this object's forward if the clip allows;
    // without a bullet pool it logs "bulletPool is null !!!" and spends nothing.
    void Shoot();
    bool IsEnemyFront() const { return isEnemyFront; }

    static constexpr float kLaserReach = 100.0f;       // world units the laser ray looks
    static constexpr float kLaserMissLength = 200.0f;  // drawn length when it sees nothing

    engine::Ref<engine::GameObject> spawnPoint;   // muzzle; without one, this object's position
    engine::Ref<engine::GameObject> muzzleFlash;  // restarted (deactivated, activated) per shot
    engine::Ref<engine::AudioSource> weaponSound;
    engine::Ref<WeaponLazerLine> laserLine;  // may be absent
    WeaponClip weaponClip;
    weapon_type weaponType = weapon_type_pistol;  // a GunKinds row's type
    bool enableLaser = true;
    bool enableSound = true;

  private:
    void UpdateLaser();
    void FireMuzzleFlash();

    engine::Ref<SimpleObjectPool> bulletPool;
    std::uint32_t laserLineMask = 0;  // "Moveable" and "Obstacle"
    bool isEnemyFront = false;
};
