#pragma once
// The player's body as the game sees it: holds and switches the guns (with the animator's
// weapon layer and the hand grips), fires the current gun, turns to a direction, switches the
// running sound, and reports damage and death through the message center.

#include <string_view>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "weapons/Weapon.h"
#include "world/GameEnums.h"

class ActorBlood;
class AiAutoAim;

namespace Quorvel {
class Blackboard;
}

class Character final : public engine::Behaviour {
    NF_COMPONENT(Character)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;

    // Shows the gun of that type with its row's animator layer and grips (GunKinds).
    void SetWeapon(weapon_type weaponType);
    void Shoot();
    // An empty name sets every gun's layer to 0, whatever the value.
    void SetWeaponLayerWeight(std::string_view layerName, float value);
    void OnDamage();
    void OnDeath();
    bool IsAlive() const;
    void EnterRunState();
    void ExitRunState();
    // Points the forward axis along dir at once (built from dir and world up).
    void LookTo(engine::Vec3 dir);

    Weapon* CurrentWeapon() const { return weapon.Get(); }
    ActorBlood* Blood() const;
    Quorvel::Blackboard* BBoard() const;
    AiAutoAim* AutoAim() const;

    engine::Ref<engine::AudioSource> runSound;
    std::vector<engine::Ref<Weapon>> allWeapons;

  private:
    engine::Ref<Weapon> weapon;
    engine::Ref<ActorBlood> characterBlood;
    engine::Ref<Quorvel::Blackboard> blackBoard;
    engine::Ref<AiAutoAim> autoAim;
};
