/*
 * Links the laser, the clip and the bullet pool into one firing path. OnStart has to come first:
 * it builds the laser mask, finds the pool and fills the clip to its set size. From then on each
 * frame refreshes the enemy flag and the countdowns, while Shoot asks the clip, takes a bullet
 * from the pool, launches it and only then spends it.
 */
#include "weapons/Weapon.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "weapons/BulletEffect.h"
#include "world/GameWorld.h"
#include "world/LayerNames.h"

namespace {

// The pool each kind of gun draws from; the pistol and the rifle share the turret's bullets.
bool BulletPoolTypeFor(weapon_type weaponType, simple_object_pool_type& poolType) {
    switch (weaponType) {
        case weapon_type_pistol:
        case weapon_type_rifle:
        case weapon_type_gun_turret:
            poolType = simple_object_pool_type_bullet_turret;
            return true;
        case weapon_type_shortgun:
            poolType = simple_object_pool_type_bullet_shortgun;
            return true;
    }
    // Reached by a type outside the cases above; poolType is left alone and OnStart keeps
    // bulletPool null.
    return false;
}

std::uint32_t LayerBit(std::string_view layerName) {
    const int layer = engine::Physics::NameToLayer(std::string(layerName));
    // A layer index becomes one mask bit, so layer 8 gives 256. A negative index gives 0, which
    // adds nothing to the mask and avoids an undefined shift.
    return layer >= 0 ? 1u << static_cast<unsigned>(layer) : 0u;
}

}  // namespace

void Weapon::Reflect(engine::FieldVisitor& v) {
    v("spawnPoint", spawnPoint);
    v("muzzleFlash", muzzleFlash);
    v("weaponSound", weaponSound);
    v("laserLine", laserLine);
    v("weaponClip", weaponClip);
    v("weaponType", weaponType, {.min = weapon_type_pistol, .max = weapon_type_gun_turret});
    v("enableLaser", enableLaser);
    v("enableSound", enableSound);
}

void Weapon::OnStart() {
    laserLineMask = LayerBit(LayerNames::Moveable) | LayerBit(LayerNames::Obstacle);
    bulletPool = nullptr;
    simple_object_pool_type poolType{};
    if (GameWorld* world = GameWorld::Instance();
        world != nullptr && BulletPoolTypeFor(weaponType, poolType)) {
        bulletPool = world->GetBulletPoolByType(poolType);
    }
    weaponClip.Setup();
}

void Weapon::OnFrame() {
    UpdateLaser();
    weaponClip.OnUpdate(engine().time().deltaTime);
}

void Weapon::UpdateLaser() {
    WeaponLazerLine* laser = laserLine.Get();
    // Without a laser, or with it switched off, isEnemyFront keeps its last value, which is false
    // at the start.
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
        laser->SetLength(kLaserMissLength);
        isEnemyFront = false;
    }
}

void Weapon::Shoot() {
    // The clip is asked before the pool, so calls that come between two shots or during a reload
    // take no bullet object out.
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
    const engine::Vec3 startPos =
        spawnPoint ? spawnPoint->transform().position() : transform().position();
    bullet->Shoot(startPos, transform().forward());
    FireMuzzleFlash();
    weaponClip.Shoot();
    if (enableSound && weaponSound) {
        weaponSound->Play();
    }
}

void Weapon::FireMuzzleFlash() {
    if (engine::GameObject* flash = muzzleFlash.Get()) {
        // Switching on a flash that is still active from the last shot would not be a new
        // activation; going off first makes its OnEnable handlers, such as MuzzleLight's, run for
        // each shot.
        flash->SetActive(false);
        flash->SetActive(true);
    }
}
