#pragma once
// The player rig plus the loot services as the game scene wires them: one object with the
// Backpack, KillStatistics and a DropManager whose templates are the real pick-up files,
// referenced from the game world.

#include <string>
#include <vector>

#include "items/Backpack.h"
#include "items/DropElement.h"
#include "items/DropManager.h"
#include "items/KillStatistics.h"
#include "support/PlayerRig.h"
#include "support/TestEngine.h"

namespace nftest {

struct LootRig {
    TestEngine t;
    PlayerRig rig;
    Backpack* backpack = nullptr;
    KillStatistics* kills = nullptr;
    DropManager* drops = nullptr;

    // Loads the scene; `sceneJson` adds objects from scene-file text (the loot object by default).
    void Load(const std::string& sceneJson = DefaultObjects());
    static std::string DefaultObjects();

    // Live pick-ups in the scene (clones, not templates).
    std::vector<DropElement*> Pickups() const;
    // Walks the player's character controller to `to` over a few frames.
    void WalkPlayerTo(engine::Vec3 to, int frames = 10);
    // A bare character tagged "Enemy" standing at `at`, to walk into volumes.
    engine::CharacterController& Zombie(engine::Vec3 at);
};

}  // namespace nftest
