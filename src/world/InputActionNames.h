#pragma once
// Names of the input actions the input component raises. Two values differ from their
// identifiers on purpose: O is the digit "0", and SHOWSWEAPON is "SHOWWEAPON". PAUSE names the
// project settings' rebindable Pause action (its keys) and its named axis (the gamepad's Start).

#include <string_view>

struct InputActionNames {
    static constexpr std::string_view X = "X";
    static constexpr std::string_view O = "0";
    static constexpr std::string_view DODGE = "DODGE";
    static constexpr std::string_view JUMP = "JUMP";
    static constexpr std::string_view SHOWSWEAPON = "SHOWWEAPON";
    static constexpr std::string_view SWORD_ATTACK_UP = "SWORD_ATTACK_UP";
    static constexpr std::string_view PAUSE = "Pause";
};
