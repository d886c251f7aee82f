#include "world/ZombieKinds.h"

namespace {

// Growth per difficulty: easy, normal, hard. Normal is the game's own (×1.1, ×1.3, ×1.2).
constexpr std::array kKinds = {
    ZombieKind{enemy_type_zombie_weak,
               "weak",
               "weakWeight",
               "weakZombies",
               600,
               {1.05f, 1.1f, 1.15f},
               false},
    ZombieKind{enemy_type_zombie_strong,
               "strong",
               "strongWeight",
               "strongZombies",
               200,
               {1.1f, 1.3f, 1.4f},
               false},
    ZombieKind{
        enemy_type_zombie_tank, "tank", "tankWeight", "tankZombies", 100, {1.1f, 1.2f, 1.3f}, true},
    // Counted by the kill statistics; no wave spawns it.
    ZombieKind{enemy_type_zombie_boss, "boss", "", "", 0, {1.0f, 1.0f, 1.0f}, false},
};

}  // namespace

std::span<const ZombieKind> ZombieKinds::All() {
    return kKinds;
}
