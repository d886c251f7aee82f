#pragma once
// The kinds of gun, one row each: everything the game knows of a gun kind beyond its weapon
// object in a template. The rows live in GunKinds.cpp, and that file holds nothing else, so a
// new gun is one row there (with its weapon_type value), its weapon object and its art: the
// weapon's pool, the character's animator layer and hand grips, the HUD's ammunition, the
// shop and the tracers read these rows and switch on no gun.

#include <cstdint>
#include <span>
#include <string_view>

#include "world/GameEnums.h"

struct GunKind {
    weapon_type type;                    // the value a Weapon's weaponType stores
    std::string_view name;               // for log lines
    simple_object_pool_type bulletPool;  // the game world's pool its bullets come from
    // The player's animator layer set to weight 1 while it is in hand; empty: none.
    std::string_view animatorLayer;
    // WeaponRigs fields holding the left- and right-hand grips on it ("lh_pistol"); empty:
    // the hands keep the grips they had. Guns may share grips.
    const char* leftGrip;
    const char* rightGrip;
    bool unlimitedAmmo;  // the HUD shows "infinity" (the trace -1) whatever the clip holds
    bool startsInHand;   // the character takes it when first activated
    bool dawnGun;        // the day hands it back at every dawn
    std::int32_t price;  // chips in the shop; 0: not sold
    // Text keys of its shop card's title and line, and of the message after buying it.
    const char* shopName;
    const char* shopText;
    const char* shopBought;
};

class GunKinds {
  public:
    static constexpr std::size_t kMaxGuns = 16;  // rows at most (WeaponRigs keeps grips per row)

    // Every gun kind; the shop's authored buy button sells the first one with a price.
    static std::span<const GunKind> All();
    // The row of `type`; nullptr for a value no row has.
    static const GunKind* Find(weapon_type type) {
        for (const GunKind& gun : All()) {
            if (gun.type == type) {
                return &gun;
            }
        }
        return nullptr;
    }
    // The first row that starts in hand, is handed back at dawn, or is sold; nullptr if none.
    static const GunKind* StartGun() { return First(&GunKind::startsInHand); }
    static const GunKind* DawnGun() { return First(&GunKind::dawnGun); }
    static const GunKind* ShopGun() {
        for (const GunKind& gun : All()) {
            if (gun.price > 0) {
                return &gun;
            }
        }
        return nullptr;
    }
    // Whether `type` shows unlimited ammunition.
    static bool IsUnlimited(weapon_type type) {
        const GunKind* gun = Find(type);
        return gun != nullptr && gun->unlimitedAmmo;
    }

  private:
    static const GunKind* First(bool GunKind::*flag) {
        for (const GunKind& gun : All()) {
            if (gun.*flag) {
                return &gun;
            }
        }
        return nullptr;
    }
};
