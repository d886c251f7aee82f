/*
 * Translates between the engine's key codes, SDL keycodes and key names in text. Keys that share
 * SDL's number pass through unchanged, and one table lists the exceptions for both directions; it
 * is searched first. Mouse and gamepad buttons are not SDL keycodes, so they are recognised and
 * written by name here, while SDL supplies the names of the keyboard keys.
 */
#include "platform/input/KeyCode.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

// Keys whose SDL keycode differs from ours (everything printable maps one to one).
constexpr std::array<std::pair<KeyCode, SDL_Keycode>, 49> kSpecialKeys{{
    {KeyCode::Keypad0, SDLK_KP_0},
    {KeyCode::Keypad1, SDLK_KP_1},
    {KeyCode::Keypad2, SDLK_KP_2},
    {KeyCode::Keypad3, SDLK_KP_3},
    {KeyCode::Keypad4, SDLK_KP_4},
    {KeyCode::Keypad5, SDLK_KP_5},
    {KeyCode::Keypad6, SDLK_KP_6},
    {KeyCode::Keypad7, SDLK_KP_7},
    {KeyCode::Keypad8, SDLK_KP_8},
    {KeyCode::Keypad9, SDLK_KP_9},
    {KeyCode::KeypadPeriod, SDLK_KP_PERIOD},
    {KeyCode::KeypadDivide, SDLK_KP_DIVIDE},
    {KeyCode::KeypadMultiply, SDLK_KP_MULTIPLY},
    {KeyCode::KeypadMinus, SDLK_KP_MINUS},
    {KeyCode::KeypadPlus, SDLK_KP_PLUS},
    {KeyCode::KeypadEnter, SDLK_KP_ENTER},
    {KeyCode::KeypadEquals, SDLK_KP_EQUALS},
    {KeyCode::UpArrow, SDLK_UP},
    {KeyCode::DownArrow, SDLK_DOWN},
    {KeyCode::RightArrow, SDLK_RIGHT},
    {KeyCode::LeftArrow, SDLK_LEFT},
    {KeyCode::Insert, SDLK_INSERT},
    {KeyCode::Home, SDLK_HOME},
    {KeyCode::End, SDLK_END},
    {KeyCode::PageUp, SDLK_PAGEUP},
    {KeyCode::PageDown, SDLK_PAGEDOWN},
    {KeyCode::F1, SDLK_F1},
    {KeyCode::F2, SDLK_F2},
    {KeyCode::F3, SDLK_F3},
    {KeyCode::F4, SDLK_F4},
    {KeyCode::F5, SDLK_F5},
    {KeyCode::F6, SDLK_F6},
    {KeyCode::F7, SDLK_F7},
    {KeyCode::F8, SDLK_F8},
    {KeyCode::F9, SDLK_F9},
    {KeyCode::F10, SDLK_F10},
    {KeyCode::F11, SDLK_F11},
    {KeyCode::F12, SDLK_F12},
    {KeyCode::RightShift, SDLK_RSHIFT},
    {KeyCode::LeftShift, SDLK_LSHIFT},
    {KeyCode::RightControl, SDLK_RCTRL},
    {KeyCode::LeftControl, SDLK_LCTRL},
    {KeyCode::RightAlt, SDLK_RALT},
    {KeyCode::LeftAlt, SDLK_LALT},
    {KeyCode::Pause, SDLK_PAUSE},
    {KeyCode::Delete, SDLK_DELETE},
    {KeyCode::Return, SDLK_RETURN},
    {KeyCode::Escape, SDLK_ESCAPE},
    {KeyCode::Backspace, SDLK_BACKSPACE},
}};

// The sizes are compared first because std::equal reads b for as long as a lasts. The casts matter
// too: tolower is undefined for a negative char, which bytes above 127 can be.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The table has to come before the range test, since Return, Escape and Backspace have SDL codes
// below 127 and would be caught by it. Then 97, the letter a, passes straight through. Codes
// outside both give None.
KeyCode KeyFromSdlKeycode(std::int32_t sdlKeycode) {
    for (const auto& [key, sdl] : kSpecialKeys) {
        if (sdl == sdlKeycode) {
            return key;
        }
    }
    if (sdlKeycode > 0 && sdlKeycode < 127) {
        return static_cast<KeyCode>(sdlKeycode);
    }
    return KeyCode::None;
}

// Tries mouse names, then gamepad buttons, then SDL's key names, and returns nullopt when none
// fits. The spellings KeyName produces for mouse and gamepad buttons are accepted here, so the two
// must change together.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, KeyCode> kMouseNames[] = {
        {"Left Mouse", KeyCode::Mouse0},
        {"Right Mouse", KeyCode::Mouse1},
        {"Middle Mouse", KeyCode::Mouse2},
    };
    for (const auto& [mouseName, key] : kMouseNames) {
        if (EqualsIgnoringCase(name, mouseName)) {
            return key;
        }
    }
    // Accepts "Mouse0" to "Mouse4". The length test comes first, so reading the sixth character
    // stays within the name.
    if (name.size() == 6 && EqualsIgnoringCase(name.substr(0, 5), "Mouse") && name[5] >= '0' &&
        name[5] <= '4') {
        return MouseButtonKey(name[5] - '0');
    }
    if (name.empty()) {
        return std::nullopt;
    }
    // Gamepad buttons as KeyName writes them ("JoystickButton6").
    constexpr std::string_view kPad = "JoystickButton";
    // At least one character must follow the prefix; the bare word goes on to the SDL lookup.
    if (name.size() > kPad.size() && EqualsIgnoringCase(name.substr(0, kPad.size()), kPad)) {
        int button = 0;
        for (char c : name.substr(kPad.size())) {
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            button = button * 10 + (c - '0');
        }
        // The highest button index comes from the enum, so extending the gamepad range there needs
        // no change here.
        const int last = static_cast<int>(KeyCode::JoystickButtonLast) -
                         static_cast<int>(KeyCode::JoystickButton0);
        return button <= last ? std::optional(GamepadButtonKey(button)) : std::nullopt;
    }
    // SDL needs a null-terminated string, which a string_view does not promise.
    const std::string text(name);
    // SDL answers an unknown name with keycode 0, which maps to None. A key SDL knows but the
    // table lacks, such as Caps Lock, ends as None too, so both give nullopt.
    const KeyCode key = KeyFromSdlKeycode(SDL_GetKeyFromName(text.c_str()));
    if (key == KeyCode::None) {
        return std::nullopt;
    }
    return key;
}

// Mouse and gamepad ranges are handled before SDL is asked, with the number counted from the first
// key of the range: the key after Mouse0 becomes "Mouse1".
std::string KeyName(KeyCode key) {
    const int code = static_cast<int>(key);
    if (key >= KeyCode::Mouse0 && key <= KeyCode::Mouse4) {
        return "Mouse" + std::to_string(code - static_cast<int>(KeyCode::Mouse0));
    }
    if (key >= KeyCode::JoystickButton0 && key <= KeyCode::JoystickButtonLast) {
        return "JoystickButton" + std::to_string(code - static_cast<int>(KeyCode::JoystickButton0));
    }
    SDL_Keycode sdl = SDLK_UNKNOWN;
    for (const auto& [special, value] : kSpecialKeys) {
        if (special == key) {
            sdl = value;
        }
    }
    // The same pass-through range as in KeyFromSdlKeycode, used when the table has no entry for
    // the key.
    if (sdl == SDLK_UNKNOWN && code > 0 && code < 127) {
        sdl = code;
    }
    const char* name = sdl == SDLK_UNKNOWN ? "" : SDL_GetKeyName(sdl);
    // A key without an SDL name still gets a non-empty text made from its number.
    if (name == nullptr || name[0] == '\0') {
        return "Key" + std::to_string(code);
    }
    // Copied into the returned string at once, because SDL may reuse its buffer on a later call.
    return name;
}

}  // namespace engine
