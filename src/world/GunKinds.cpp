#include "world/GunKinds.h"

#include <array>

#include "world/AnimatorLayerNames.h"

namespace {

// The pistol and the rifle share the turret's bullets; the pistol's and the rifle's own pool
// types stay unused.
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
};

}  // namespace

std::span<const GunKind> GunKinds::All() {
    return kGuns;
}
