#pragma once
// A gun the character can hold. For now it carries its kind and counts the shots it was
// asked for; its clip, bullets and laser sight come with the weapons.

#include "platform/core/Component.h"
#include "world/GameEnums.h"

class Weapon : public engine::Behaviour {
    NF_COMPONENT(Weapon)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    // Asked every frame the trigger is held; the clip decides whether a bullet leaves.
    void Shoot();
    int ShotsRequested() const { return shotsRequested; }

    weapon_type weaponType = weapon_type_pistol;

  private:
    int shotsRequested = 0;
};
