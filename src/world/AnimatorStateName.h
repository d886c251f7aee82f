/*
 * Holds constant state paths, each made of the layer name, a dot and the state name.
 */
#pragma once
// Full paths of animator states, for state tests.

#include <string_view>

// The "Base Layer" prefix differs from AnimatorLayerNames::BaseLayer, whose value is "Default", so
// these paths cannot be built from that constant.
struct AnimatorStateName {
    static constexpr std::string_view Idle = "Base Layer.Idle";
    static constexpr std::string_view Locomotion = "Base Layer.Locomotion";
    // The state here is ActorVault: some identifiers, like this one and the punches, drop the
    // Actor prefix, while ActorDodge and the damage states keep it.
    static constexpr std::string_view Vault = "Base Layer.ActorVault";
    static constexpr std::string_view Punch1 = "Base Layer.ActorPunch1";
    static constexpr std::string_view Punch2 = "Base Layer.ActorPunch2";
    static constexpr std::string_view Punch3 = "Base Layer.ActorPunch3";
    static constexpr std::string_view SwordAttack1 = "Base Layer.SwordAttack1";
    static constexpr std::string_view SwordAttack2 = "Base Layer.SwordAttack2";
    static constexpr std::string_view SwordAttack3 = "Base Layer.SwordAttack3";
    static constexpr std::string_view ActorDamage1 = "Base Layer.ActorDamage1";
    static constexpr std::string_view ActorDamage2 = "Base Layer.ActorDamage2";
    static constexpr std::string_view ActorDodge = "Base Layer.ActorDodge";
    static constexpr std::string_view AttackUp = "Base Layer.AttackUp";
    static constexpr std::string_view AttackX = "Base Layer.AttackX";
    static constexpr std::string_view AttackO = "Base Layer.AttackO";
};
