// The kind tables of this test binary, linked in place of the game's own (src/world/
// ZombieKinds.cpp and GunKinds.cpp, which hold nothing else, so the game library brings
// neither): the shipped rows and one more of each, a runner zombie and a carbine, which no
// game code names.

#include <array>

#include "kinds/FixtureKinds.h"
#include "world/AnimatorLayerNames.h"
#include "world/GunKinds.h"
#include "world/ZombieKinds.h"

namespace {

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
    ZombieKind{enemy_type_zombie_boss, "boss", "", "", 0, {1.0f, 1.0f, 1.0f}, false},
    ZombieKind{
        nftest::kRunner, "runner", "runnerWeight", "runnerZombies", 50, {1.0f, 2.0f, 3.0f}, true},
};

constexpr std::array kGuns = {
    GunKind{weapon_type_pistol, "pistol", simple_object_pool_type_bullet_turret,
            AnimatorLayerNames::PistolLayer, "lh_pistol", "rh_pistol", true, false, true, 0, "", "",
            ""},
    GunKind{weapon_type_rifle, "rifle", simple_object_pool_type_bullet_turret,
            AnimatorLayerNames::RifleLayer, "lh_refile", "rh_refile", false, true, false, 6,
            "shop.rifle", "shop.rifle_price", "shop.rifle_equipped"},
    GunKind{weapon_type_shortgun, "shortgun", simple_object_pool_type_bullet_shortgun,
            AnimatorLayerNames::RifleLayer, "lh_refile", "rh_refile", false, false, false, 0, "",
            "", ""},
    GunKind{weapon_type_gun_turret, "gun_turret", simple_object_pool_type_bullet_turret, "", "", "",
            false, false, false, 0, "", "", ""},
    GunKind{nftest::kCarbine, "carbine", simple_object_pool_type_bullet_turret,
            AnimatorLayerNames::RifleLayer, "lh_carbine", "rh_carbine", true, false, false, 4,
            "shop.carbine", "shop.carbine.text", "shop.carbine.bought"},
};

}  // namespace

std::span<const ZombieKind> ZombieKinds::All() {
    return kKinds;
}

std::span<const GunKind> GunKinds::All() {
    return kGuns;
}
