#pragma once
// Names of the input actions the input component raises. Two values differ from their
// identifiers on purpose: O is the digit "0", and SHOWSWEAPON is "SHOWWEAPON". The menu actions
// (PAUSE, SUBMIT, CANCEL, MENU_UP, MENU_DOWN) are the project settings' named axes of the same
// names, read with engine::Input::GetButtonDown, so their keys are set (and rebound) there.

#include <string_view>

struct InputActionNames {
    static constexpr std::string_view X = "X";
    static constexpr std::string_view O = "0";
    static constexpr std::string_view DODGE = "DODGE";
    static constexpr std::string_view JUMP = "JUMP";
    static constexpr std::string_view SHOWSWEAPON = "SHOWWEAPON";
    static constexpr std::string_view SWORD_ATTACK_UP = "SWORD_ATTACK_UP";
    static constexpr std::string_view PAUSE = "Pause";
    static constexpr std::string_view SUBMIT = "Submit";
    static constexpr std::string_view CANCEL = "Cancel";
    static constexpr std::string_view MENU_UP = "Menu Up";
    static constexpr std::string_view MENU_DOWN = "Menu Down";
};
