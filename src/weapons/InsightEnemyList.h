#pragma once
// The zombies inside a trigger volume, in order of entry, kept by the auto-aim and the
// turrets. Only "Enemy"-tagged objects with a living AiController are listed; a listed one
// leaves when it is reported staying in the volume while dead, or leaving it. An entry whose
// object has been destroyed counts as gone.
//
// A stay can only remove a listed zombie that has died, so the list counts its dead entries
// whenever the engine's ZombieDeaths count has grown, and while none is dead a stay looks at
// nothing (a crowd inside the volume reports a stay per zombie every fixed step).

#include <cstdint>
#include <limits>
#include <vector>

#include "enemies/AiController.h"
#include "platform/core/Component.h"

namespace engine {
class Collider;
}

class InsightEnemyList {
  public:
    // Room for a crowd inside the volume before the list has to grow.
    void Reserve();
    void OnEnter(engine::GameObject& enemy);
    // `other` reported staying in the volume; `deaths`: the engine's ZombieDeaths::Deaths()
    // now. Reads `other` only while a listed zombie is dead.
    void OnStay(const engine::Collider& other, std::uint64_t deaths);
    void OnExit(const engine::GameObject& enemy);

    // The controller of the first listed zombie whose squared distance from `from` is below
    // GlobalDef::MAX_INT_VALUE (list order, not distance); none if there is no such entry or
    // it carries no controller. Destroyed entries are dropped first.
    AiController* FirstWithinReach(engine::Vec3 from);
    bool Contains(const engine::GameObject& enemy) const;

  private:
    static constexpr std::uint64_t kUncounted = std::numeric_limits<std::uint64_t>::max();

    // Removes the entries of `enemy`; how many there were.
    std::size_t Remove(const engine::GameObject& enemy);
    void CountDead(std::uint64_t deaths);

    std::vector<engine::Ref<engine::GameObject>> entries;
    // The death count the dead entries were counted at (kUncounted: count again).
    std::uint64_t countedAt = kUncounted;
    // Listed entries whose controller is dead; never fewer than there are.
    std::size_t deadListed = 0;
};
