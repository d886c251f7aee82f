/*
 * Joins two flows: trigger callbacks keep insightEnemys current, and OnFrame reads it to pick,
 * check and follow lockedEnemy. The check comes after the pick, so a new target passes the same
 * death and membership test in that frame. The gun turns before it may fire, but the laser result
 * it fires on comes from the Weapon's own frame step. The label is refreshed last.
 */
#include "weapons/MachineGunTurret.h"

#include <charconv>
#include <string_view>

#include "enemies/ZombieDeaths.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Texts.h"

namespace {

// The language tables' key of the reloading text ("loading...").
constexpr const char* kLoadingKey = "hud.loading";

}  // namespace

void MachineGunTurret::Reflect(engine::FieldVisitor& v) {
    v("weapon", weapon);
    v("txtBullets", txtBullets);
    v("weaponRotateSpeed", weaponRotateSpeed, {.min = 0});
}

void MachineGunTurret::OnCreate() {
    insightEnemys.Reserve();
}

void MachineGunTurret::OnTriggerEnter(engine::Collider& other) {
    insightEnemys.OnEnter(other.gameObject());
}

void MachineGunTurret::OnTriggerStay(engine::Collider& other) {
    insightEnemys.OnStay(other, ZombieDeaths::Of(engine()).Count());
}

void MachineGunTurret::OnTriggerExit(engine::Collider& other) {
    insightEnemys.OnExit(other.gameObject());
}

void MachineGunTurret::OnFrame() {
    // A target stays locked while it lasts; a new one is chosen only when there is none.
    if (!lockedEnemy) {
        // A target destroyed since the last frame reads as none here and is replaced at once,
        // while one that died or left is dropped below and replaced a frame later.
        lockedEnemy = GetClosestEnemyInSight();
    }
    if (AiController* locked = lockedEnemy.Get()) {
        if (locked->ActionType() == ai_action_type_death || !IsEnemyInSight(locked->gameObject())) {
            // Dropped this frame; the label keeps its text until the next frame.
            lockedEnemy = nullptr;
            return;
        }
        RotateToTarget(locked->transform());
        CheckAndShoot();
    }
    RefreshLabel();
}

AiController* MachineGunTurret::GetClosestEnemyInSight() {
    return insightEnemys.FirstWithinReach(transform().position());
}

bool MachineGunTurret::IsEnemyInSight(const engine::GameObject& enemyObj) const {
    return insightEnemys.Contains(enemyObj);
}

void MachineGunTurret::RotateToTarget(const engine::Transform& target) {
    Weapon* gun = weapon.Get();
    if (gun == nullptr) {
        return;
    }
    engine::Transform& gunTransform = gun->transform();
    const float t = engine::Clamp01(engine().time().deltaTime * weaponRotateSpeed);
    const engine::Vec3 f = gunTransform.forward();
    const engine::Vec3 own = gunTransform.position();
    const engine::Vec3 to = target.position();
    const engine::Vec3 d(to.x - own.x, 0.0f, to.z - own.z);
    // The offset d is not normalized, so a far target pulls harder. Facing (0, 0, 1) with t =
    // 0.02, a target 10 units to the side gives (0.2, 0, 0.98), about 11.5 degrees, and one 1 unit
    // away about 1.2. The zero height in d levels the gun out over time.
    gunTransform.SetForward(f + (d - f) * t);
}

void MachineGunTurret::CheckAndShoot() {
    // IsEnemyFront is set by the gun's laser step, so a turret gun needs a laser line and
    // enableLaser on to fire at all. An obstacle in the ray counts too.
    if (Weapon* gun = weapon.Get(); gun != nullptr && gun->IsEnemyFront()) {
        gun->Shoot();
    }
}

void MachineGunTurret::RefreshLabel() {
    engine::Label* label = txtBullets.Get();
    const Weapon* gun = weapon.Get();
    if (label == nullptr || gun == nullptr) {
        return;
    }
    const int left = gun->weaponClip.LeftBullet();
    // Written into a stack buffer and copied only when it changed: no text built per frame.
    char buffer[32];
    std::string_view text = engine::Texts::Of(engine()).Get(kLoadingKey);
    if (left != 0) {
        // A 32-bit number takes at most 11 characters, so two of them and the slash fit in 32. No
        // terminator is written; the view's length comes from end.
        char* end = std::to_chars(buffer, buffer + 15, left).ptr;
        *end++ = '/';
        end = std::to_chars(end, buffer + sizeof buffer, gun->weaponClip.clipSize).ptr;
        text = std::string_view(buffer, static_cast<std::size_t>(end - buffer));
    }
    if (label->text != text) {
        label->text.assign(text);
    }
}
