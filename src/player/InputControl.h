#pragma once
// One key binding: the action raised when the key (or mouse button) changes state. With an
// input action of the project settings named in `binding`, the action's keys (which the
// player may rebind) are read instead of `key`.

#include <string>

#include "platform/core/Reflection.h"
#include "platform/input/KeyCode.h"

struct InputControl {
    InputControl() = default;
    InputControl(std::string actionName, engine::KeyCode keyCode, std::string inputAction = {})
        : action(std::move(actionName)), key(keyCode), binding(std::move(inputAction)) {}

    void Reflect(engine::FieldVisitor& v) {
        v("action", action);
        v("key", key);
        v("binding", binding);
    }

    std::string action;
    engine::KeyCode key = engine::KeyCode::None;
    std::string binding;
};
