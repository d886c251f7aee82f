#pragma once
// A fixed gun emplacement that defends on its own: keeps the zombies inside the trigger volume
// on its object in order of entry, holds one target until it dies or leaves, swings the gun
// toward it and fires whenever the gun's laser sees something in front of the muzzle. A label
// over the turret shows the magazine ("23/30", or "loading..." while the clip is empty).

#include "enemies/AiController.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"
#include "weapons/InsightEnemyList.h"
#include "weapons/Weapon.h"

class MachineGunTurret : public engine::Behaviour {
    NF_COMPONENT(MachineGunTurret)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The target kept from the last frame refers to a live zombie.
    bool IsTargetLocked() const { return lockedEnemy.Get() != nullptr; }

    engine::Ref<Weapon> weapon;  // the gun that swings and fires (its own object turns)
    engine::Ref<engine::Label> txtBullets;
    // Turn fraction per frame = frame time × weaponRotateSpeed, at most 1.
    float weaponRotateSpeed = 1.0f;

  private:
    AiController* GetClosestEnemyInSight();
    bool IsEnemyInSight(const engine::GameObject& enemyObj) const;
    void RotateToTarget(const engine::Transform& target);
    void CheckAndShoot();
    void RefreshLabel();

    InsightEnemyList insightEnemys;
    engine::Ref<AiController> lockedEnemy;
};
