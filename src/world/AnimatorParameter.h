/*
 * Holds compile-time text constants and no state; they are used through the type name, without an
 * object, and the views stay valid for the whole run because they point at string literals.
 */
#pragma once
// Animator parameter names shared by the player's and the zombies' controllers. The zombies'
// damage and death triggers are composed at run time and are not listed here.

#include <string_view>

// Each value is spelled exactly like its identifier, and text comparison minds letter case. Some
// identifiers, such as Vault and AttackUp, also exist in AnimatorStateName with a different value,
// so the two sets cannot be swapped.
struct AnimatorParameter {
    static constexpr std::string_view ForwardSpeed = "ForwardSpeed";
    static constexpr std::string_view YSpeed = "YSpeed";
    static constexpr std::string_view XSpeed = "XSpeed";
    static constexpr std::string_view Die = "Die";
    static constexpr std::string_view AttackO = "AttackO";
    static constexpr std::string_view AttackX = "AttackX";
    static constexpr std::string_view ComboAttack = "ComboAttack";
    static constexpr std::string_view Vault = "Vault";
    static constexpr std::string_view Dodge = "Dodge";
    static constexpr std::string_view Jump = "Jump";
    static constexpr std::string_view IsFalling = "IsFalling";
    static constexpr std::string_view IsShowingWeapon = "IsShowingWeapon";
    static constexpr std::string_view ActorAttackType = "ActorAttackType";
    static constexpr std::string_view ActorAttackStep = "ActorAttackStep";
    static constexpr std::string_view ActorGetHitType = "ActorGetHitType";
    static constexpr std::string_view TriggerClimbSystem = "TriggerClimbSystem";
    static constexpr std::string_view HangingMoveDir = "HangingMoveDir";
    static constexpr std::string_view AttackUp = "AttackUp";
    static constexpr std::string_view LeftFootWeight = "LeftFootWeight";
    static constexpr std::string_view RightFootWeight = "RightFootWeight";
};
