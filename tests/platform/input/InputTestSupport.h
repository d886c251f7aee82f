/*
 * Each builder fills a fresh engine::InputEvent and returns it by value, ready to be fed to an
 * engine's Input. Fields a builder leaves alone keep their defaults. The meaning of code depends
 * on the type: a key, a finger or a pad id. A pad axis therefore goes into index, with its reading
 * in value.x.
 */
#pragma once
// Builders of synthetic input events for the input, stick and UI tests.

#include "platform/input/Input.h"

namespace nftest {

inline engine::InputEvent Key(engine::KeyCode key, bool down) {
    engine::InputEvent e;
    e.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
    e.code = static_cast<int>(key);
    return e;
}

inline engine::InputEvent MouseAt(engine::Vec2 p) {
    engine::InputEvent e;
    e.type = engine::InputEventType::MouseMove;
    e.value = p;
    return e;
}

inline engine::InputEvent Touch(engine::InputEventType type, int finger, engine::Vec2 p) {
    engine::InputEvent e;
    e.type = type;
    e.code = finger;
    e.value = p;
    return e;
}

inline engine::InputEvent Pad(engine::InputEventType type, int id) {
    engine::InputEvent e;
    e.type = type;
    e.code = id;
    return e;
}

inline engine::InputEvent PadAxis(int id, engine::GamepadAxis axis, float value) {
    engine::InputEvent e;
    e.type = engine::InputEventType::GamepadAxis;
    e.code = id;
    e.index = static_cast<int>(axis);
    e.value.x = value;
    return e;
}

}  // namespace nftest
