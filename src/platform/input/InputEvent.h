#pragma once
// One raw input happening as the input module sees it, from a device, an input script or a
// recording. Every change to input state goes through one of these, so a recorded stream
// of events replays the same run. Positions are reference points (Screen.h): the input
// module turns them into screen points when it applies them, so a press lands on the same
// part of the layout whatever the screen's size then and whatever it was when it was made.

#include <cstdint>
#include <string>

#include "platform/core/Math.h"

namespace engine {

enum class InputEventType : std::int32_t {
    KeyDown,         // code: KeyCode (mouse and gamepad buttons included)
    KeyUp,           // code: KeyCode
    MouseMove,       // value: pointer position in reference points
    TouchDown,       // code: finger id; value: position in reference points
    TouchMove,       // code: finger id; value: position
    TouchUp,         // code: finger id; value: position
    GamepadAdded,    // code: pad id
    GamepadRemoved,  // code: pad id
    GamepadAxis,     // code: pad id; index: GamepadAxis; value.x in [-1, 1]
    StickDirection,  // code: JoystickRole; value: scripted stick direction
    StickHeld,       // code: JoystickRole; flag: scripted holding flag
    Click,           // name: object whose UI button is pressed
};

// The axes of a gamepad, in SDL's game controller order (sticks with y down).
enum class GamepadAxis : std::int32_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight };

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    std::int32_t code = 0;
    std::int32_t index = 0;
    Vec2 value{0.0f};
    bool flag = false;
    std::string name;

    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
