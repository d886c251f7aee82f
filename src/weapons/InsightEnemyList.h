#pragma once
// The zombies inside a trigger volume, in order of entry, kept by the auto-aim and the
// turrets. Only "Enemy"-tagged objects with a living AiController are listed; a listed one
// leaves when it is reported staying in the volume while dead, or leaving it. An entry whose
// object has been destroyed counts as gone.

#include <vector>

#include "enemies/AiController.h"
#include "platform/core/Component.h"

class InsightEnemyList {
  public:
    // Room for a crowd inside the volume before the list has to grow.
    void Reserve();
    void OnEnter(engine::GameObject& enemy);
    void OnStay(const engine::GameObject& enemy);
    void OnExit(const engine::GameObject& enemy);

    // The controller of the first listed zombie whose squared distance from `from` is below
    // GlobalDef::MAX_INT_VALUE (list order, not distance); none if there is no such entry or
    // it carries no controller. Destroyed entries are dropped first.
    AiController* FirstWithinReach(engine::Vec3 from);
    bool Contains(const engine::GameObject& enemy) const;

  private:
    std::vector<engine::Ref<engine::GameObject>> entries;
};
