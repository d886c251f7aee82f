#pragma once
// Lets the player fight without aiming: keeps the zombies inside the trigger volume on its
// object in order of entry, locks the first listed one each frame (list order, not distance)
// and blends the player's auto-aim direction toward it. A zero direction means no target.
// A listed zombie that has been destroyed counts as gone and leaves the list.

#include "enemies/AiController.h"
#include "platform/core/Component.h"
#include "weapons/InsightEnemyList.h"

class AiAutoAim : public engine::Behaviour {
    NF_COMPONENT(AiAutoAim)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The lock of the last frame refers to a live zombie.
    bool IsTargetLocked() const { return lockedEnemy.Get() != nullptr; }

    // Turn fraction per frame = frame time × rotateSpeed, at most 1.
    float rotateSpeed = 10.0f;

  private:
    // The controller of the first listed zombie within reach (squared distance below
    // MAX_INT_VALUE); none if there is no such entry or it carries no controller.
    AiController* GetClosestEnemyInSight();
    bool IsEnemyInSight(const engine::GameObject& enemyObj) const;
    void RotateToTarget(const engine::Transform& target);

    InsightEnemyList insightEnemys;
    engine::Ref<AiController> lockedEnemy;
};
