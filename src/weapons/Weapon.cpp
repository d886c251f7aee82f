/*
 * Turns a request to fire into a pooled bullet. OnStart resolves the layer mask and the pool and
 * fills the clip, so it has to run before Shoot can launch anything. Callers may call Shoot on
 * every frame: the clip's countdowns, advanced in OnFrame, space the shots.
 */
#include "weapons/Weapon.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "weapons/BulletEffect.h"
#include "world/GameWorld.h"
#include "world/GunKinds.h"
#include "world/LayerNames.h"

namespace {

// The largest weaponType a gun row has: the scene's values stay within the table.
double LargestGunType() {
    std::int32_t largest = 0;
    for (const GunKind& gun : GunKinds::All()) {
        largest = std::max<std::int32_t>(largest, gun.type);
    }
    return largest;
}

std::uint32_t LayerBit(std::string_view layerName) {
    const int layer = engine::Physics::NameToLayer(std::string(layerName));
    // An unknown layer adds no bit, which also avoids shifting by a negative count; layer 8 would
    // give 256.
    return layer >= 0 ? 1u << static_cast<unsigned>(layer) : 0u;
}

}  // namespace

void Weapon::Reflect(engine::FieldVisitor& v) {
    v("spawnPoint", spawnPoint);
    v("muzzleFlash", muzzleFlash);
    v("weaponSound", weaponSound);
    v("laserLine", laserLine);
    v("weaponClip", weaponClip);
    v("weaponType", weaponType, {.min = 0, .max = LargestGunType()});
    v("enableLaser", enableLaser);
    v("enableSound", enableSound);
}

void Weapon::OnStart() {
    laserLineMask = LayerBit(LayerNames::Moveable) | LayerBit(LayerNames::Obstacle);
    bulletPool = nullptr;
    // The pool of the weapon's row; a type without a row has none.
    const GunKind* gun = GunKinds::Find(weaponType);
    // With no world or no matching row the pool stays null, and Shoot reports that when called.
    if (GameWorld* world = GameWorld::Instance(); world != nullptr && gun != nullptr) {
        bulletPool = world->GetBulletPoolByType(gun->bulletPool);
    }
    weaponClip.Setup();
}

void Weapon::OnFrame() {
    UpdateLaser();
    weaponClip.OnUpdate(engine().time().deltaTime);
}

void Weapon::UpdateLaser() {
    WeaponLazerLine* laser = laserLine.Get();
    // With the laser off, isEnemyFront keeps its last value; with no laser line it stays false.
    if (laser == nullptr || !enableLaser) {
        return;
    }
    const engine::Transform& origin = laser->transform();
    const engine::Vec3 from = origin.position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from, origin.forward(), hit, kLaserReach, laserLineMask)) {
        laser->SetLength(engine::Magnitude(hit.point - from));
        isEnemyFront = true;
    } else {
        // Drawn longer than the ray looks: something 150 units away lies under the line but is not
        // detected.
        laser->SetLength(kLaserMissLength);
        isEnemyFront = false;
    }
}

void Weapon::Shoot() {
    if (!weaponClip.IsBulletReady()) {
        return;
    }
    SimpleObjectPool* pool = bulletPool.Get();
    if (pool == nullptr) {
        engine::Log::Error("bulletPool is null !!!");
        return;
    }
    engine::GameObject* fetched = pool->FetchObject();
    BulletEffect* bullet = fetched != nullptr ? fetched->GetComponent<BulletEffect>() : nullptr;
    if (bullet == nullptr) {
        // Every bullet is out and the pool cannot make more: nothing leaves, nothing is spent.
        return;
    }
    // The spawn point gives the position alone; the direction is the weapon's own forward, the
    // unit vector BulletEffect::Shoot expects.
    const engine::Vec3 startPos =
        spawnPoint ? spawnPoint->transform().position() : transform().position();
    bullet->Shoot(startPos, transform().forward());
    FireMuzzleFlash();
    // Spent only after the bullet has been launched, so the early returns above cost no ammunition
    // and start no countdown.
    weaponClip.Shoot();
    if (enableSound && weaponSound) {
        weaponSound->Play();
    }
}

void Weapon::FireMuzzleFlash() {
    if (engine::GameObject* flash = muzzleFlash.Get()) {
        // Switched off first because activating an object that is already active would not run
        // OnEnable again, and MuzzleLight relies on that to light up for a shot.
        flash->SetActive(false);
        flash->SetActive(true);
    }
}
