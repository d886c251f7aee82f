#pragma once
// The zombies inside a trigger volume, in order of entry, kept by the auto-aim and the
// turrets. Only "Enemy"-tagged objects with a living AiController are listed; a listed one
// leaves when it is reported staying in the volume while dead, or leaving it. An entry whose
// object has been destroyed counts as gone.
//
// A horde stays in the volume every physics step: a stay reads no zombie unless one of the
// entries was found dead since the engine's last turn of a zombie to death (ZombieDeaths),
// and the entries are compared by an identity kept beside them, not through their handles.

#include <cstdint>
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
    // `other` is the staying collider, `deaths` the engine's count of zombies' turns to death
    // (ZombieDeaths::Count); the collider is read only while a listed zombie may be dead.
    void OnStay(const engine::Collider& other, std::uint64_t deaths);
    void OnExit(const engine::GameObject& enemy);

    // The controller of the first listed zombie whose squared distance from `from` is below
    // GlobalDef::MAX_INT_VALUE (list order, not distance); none if there is no such entry or
    // it carries no controller. Destroyed entries count as gone.
    AiController* FirstWithinReach(engine::Vec3 from);
    bool Contains(const engine::GameObject& enemy) const;

  private:
    static std::uintptr_t KeyOf(const engine::GameObject& enemy) {
        return reinterpret_cast<std::uintptr_t>(&enemy);
    }
    // The index of the live entry for `enemy`, or the size when there is none.
    std::size_t Find(const engine::GameObject& enemy) const;
    // Lists the entries whose controller is dead now, as of `deaths`.
    void FindDying(std::uint64_t deaths);
    // Drops the entries whose objects have been destroyed, when the list is full.
    void DropDestroyed();

    // Side by side, in order of entry: each object's address when it entered (an identity,
    // never followed: a destroyed object's address may be taken again, so a match counts
    // only while the entry's reference is live) and the reference.
    std::vector<std::uintptr_t> keys;
    std::vector<engine::Ref<engine::GameObject>> entries;
    // Keys of the entries whose controller was dead when `dyingAt` was the death count.
    std::vector<std::uintptr_t> dying;
    std::uint64_t dyingAt = ~std::uint64_t{0};
};
