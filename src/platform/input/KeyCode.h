#pragma once
// Key codes of keys, mouse buttons and gamepad buttons. Letters, digits, Space and the other
// printable keys carry their ASCII codes (lower-case letters); mouse buttons start at 323
// (left), 324 (right), 325 (middle); gamepad buttons at 330.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Pause = 19,
    Escape = 27,
    Space = 32,
    Quote = 39,
    Comma = 44,
    Minus = 45,
    Period = 46,
    Slash = 47,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Semicolon = 59,
    Equals = 61,
    LeftBracket = 91,
    Backslash = 92,
    RightBracket = 93,
    BackQuote = 96,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    Keypad0 = 256,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPeriod,
    KeypadDivide,
    KeypadMultiply,
    KeypadMinus,
    KeypadPlus,
    KeypadEnter,
    KeypadEquals,
    UpArrow = 273,
    DownArrow,
    RightArrow,
    LeftArrow,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift,
    RightControl,
    LeftControl,
    RightAlt,
    LeftAlt,
    Mouse0 = 323,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    JoystickButton0 = 330,
    JoystickButtonLast = 349,
};

// Key code of an SDL key name ("Space", "A", "Left", "Right", "9", "Left Shift", "Keypad 5",
// "F11"), also "Mouse0".."Mouse4", "Left Mouse" / "Right Mouse" / "Middle Mouse" and the
// gamepad's "JoystickButton0".."JoystickButton19" (SDL's controller button order); nullopt
// for an unknown name. Names are case-insensitive as SDL's are.
std::optional<KeyCode> KeyFromName(std::string_view name);
// The key code of an SDL keycode; KeyCode::None for keys without one.
KeyCode KeyFromSdlKeycode(std::int32_t sdlKeycode);
// A readable name for logs and recordings ("Space", "A", "Mouse1").
std::string KeyName(KeyCode key);

inline KeyCode MouseButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
inline KeyCode GamepadButtonKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button);
}

}  // namespace engine
