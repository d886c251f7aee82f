/*
 * Ties the player's guns, animator layers, hand grips and health together. OnCreate looks up the
 * sibling components, and OnStart then equips the starting gun through SetWeapon, which switches
 * the gun object, the animator layer and the grips in one go. Damage and death go out as messages,
 * so their listeners need no link to this class. The sibling components are optional: each use
 * checks for a missing one and skips its part.
 */
#include "player/Character.h"

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "player/ActorBlood.h"
#include "player/Blackboard.h"
#include "player/WeaponRigs.h"
#include "weapons/AiAutoAim.h"
#include "world/AnimatorParameter.h"
#include "world/GunKinds.h"

void Character::Reflect(engine::FieldVisitor& v) {
    v("runSound", runSound);
    v("allWeapons", allWeapons);
}

void Character::OnCreate() {
    characterBlood = GetComponent<ActorBlood>();
    blackBoard = GetComponent<Quorvel::Blackboard>();
    autoAim = GetComponent<AiAutoAim>();
    // Logged but not fatal: the guns still switch and fire, while layer weights and the death
    // trigger are skipped.
    if (!blackBoard) {
        engine::Log::Error("Character on " + gameObject().name +
                           ": no Blackboard, so no animator for weapon layers !!!");
    }
}

ActorBlood* Character::Blood() const {
    return characterBlood.Get();
}

Quorvel::Blackboard* Character::BBoard() const {
    return blackBoard.Get();
}

AiAutoAim* Character::AutoAim() const {
    return autoAim.Get();
}

void Character::OnStart() {
    // Has to come after OnCreate, because SetWeapon reaches the animator through blackBoard and
    // would silently leave the layers alone without it.
    if (const GunKind* gun = GunKinds::StartGun()) {
        SetWeapon(gun->type);
    }
}

void Character::SetWeapon(weapon_type weaponType) {
    // Hides every listed gun, the current one included, so that no two stay visible after the
    // switch. If several have the requested type, the last in the list becomes current.
    for (const engine::Ref<Weapon>& gun : allWeapons) {
        if (!gun) {
            continue;
        }
        gun->gameObject().SetActive(false);
        if (gun->weaponType == weaponType) {
            weapon = gun;
        }
    }
    // With no gun of that type the previous one stays current; with none at all nothing shows.
    if (weapon) {
        weapon->gameObject().SetActive(true);
    }
    // Clears all the gun layers first, so the previous gun's layer does not keep blending with the
    // one raised below. A type without a row in GunKinds therefore ends with all of them at 0 and
    // the grips unchanged.
    SetWeaponLayerWeight("", 0.0f);
    // The layer and the grips follow the requested type even when no gun of it was found.
    const GunKind* gun = GunKinds::Find(weaponType);
    if (gun == nullptr) {
        return;
    }
    if (!gun->animatorLayer.empty()) {
        SetWeaponLayerWeight(gun->animatorLayer, 1.0f);
    }
    if (WeaponRigs* rigs = GetComponent<WeaponRigs>()) {
        rigs->UseGripsOf(*gun);
    }
}

void Character::Shoot() {
    if (weapon) {
        weapon->Shoot();
    }
}

void Character::SetWeaponLayerWeight(std::string_view layerName, float value) {
    engine::Animator* animator = blackBoard ? blackBoard->animator.Get() : nullptr;
    if (animator == nullptr) {
        return;
    }
    auto setWeight = [animator](std::string_view name, float weight) {
        const int layer = animator->GetLayerIndex(name);
        // A negative index means the animator has no layer of that name, and such a layer is
        // passed over.
        if (layer >= 0) {
            animator->SetLayerWeight(layer, weight);
        }
    };
    if (layerName.empty()) {
        for (const GunKind& gun : GunKinds::All()) {
            if (!gun.animatorLayer.empty()) {
                setWeight(gun.animatorLayer, 0.0f);
            }
        }
    } else {
        setWeight(layerName, value);
    }
}

void Character::OnDamage() {
    Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_PLAYER_DAMAGE);
}

void Character::OnDeath() {
    if (blackBoard && blackBoard->animator) {
        blackBoard->animator->SetTrigger(AnimatorParameter::Die);
    }
    // With the gun layers at 0 they no longer affect the pose while the death trigger plays out.
    SetWeaponLayerWeight("", 0.0f);
    Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_PLAYER_DEATH);
}

bool Character::IsAlive() const {
    // Without an ActorBlood component the character counts as dead.
    return characterBlood && characterBlood->GetFillAmount() > 0.0f;
}

void Character::EnterRunState() {
    // The sound is switched through its object's active flag, and the check makes repeated calls
    // harmless.
    if (runSound && !runSound->gameObject().activeSelf()) {
        runSound->gameObject().SetActive(true);
    }
}

void Character::ExitRunState() {
    if (runSound && runSound->gameObject().activeSelf()) {
        runSound->gameObject().SetActive(false);
    }
}

void Character::LookTo(engine::Vec3 dir) {
    // A zero vector gives no direction to build a rotation from, so the present facing is kept.
    if (engine::SqrMagnitude(dir) > 0.0f) {
        transform().SetRotation(engine::LookRotation(dir, engine::Up()));
    }
}
