#include "weapons/Weapon.h"

void Weapon::Reflect(engine::FieldVisitor& v) {
    v("weaponType", weaponType, {.min = weapon_type_pistol, .max = weapon_type_gun_turret});
}

void Weapon::Shoot() {
    ++shotsRequested;
}
