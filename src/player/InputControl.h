#pragma once
// One key binding: the action raised when the key (or mouse button) changes state.

#include <string>

#include "platform/core/Reflection.h"
#include "platform/input/KeyCode.h"

struct InputControl {
    InputControl() = default;
    InputControl(std::string actionName, engine::KeyCode keyCode)
        : action(std::move(actionName)), key(keyCode) {}

    void Reflect(engine::FieldVisitor& v) {
        v("action", action);
        v("key", key);
    }

    std::string action;
    engine::KeyCode key = engine::KeyCode::None;
};
