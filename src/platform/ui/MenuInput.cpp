/*
 * Reduces keyboard and gamepad state to at most one menu command per call. Back wins over Submit,
 * then Tab, then a newly pressed direction, then the repeat of a held one. Read keeps the hold
 * timer and the last stick direction between calls, so it should run once per frame on the same
 * object.
 */
#include "platform/ui/MenuInput.h"

#include <cmath>

namespace engine {
namespace {

constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatInterval = 0.08f;

struct DirectionKeys {
    MenuCommand command;
    KeyCode key;
    int pad;
};
constexpr DirectionKeys kDirections[] = {
    {MenuCommand::Up, KeyCode::UpArrow, MenuInput::kPadUp},
    {MenuCommand::Down, KeyCode::DownArrow, MenuInput::kPadDown},
    {MenuCommand::Left, KeyCode::LeftArrow, MenuInput::kPadLeft},
    {MenuCommand::Right, KeyCode::RightArrow, MenuInput::kPadRight},
};

}  // namespace

MenuCommand MenuInput::Read(const Input& input, float dt) {
    if (input.GetKeyDown(KeyCode::Escape) || input.GetKeyDown(GamepadButtonKey(kPadB))) {
        return MenuCommand::Back;
    }
    if (input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::KeypadEnter) ||
        input.GetKeyDown(KeyCode::Space) || input.GetKeyDown(GamepadButtonKey(kPadA))) {
        return MenuCommand::Submit;
    }
    if (input.GetKeyDown(KeyCode::Tab)) {
        const bool shift = input.GetKey(KeyCode::LeftShift) || input.GetKey(KeyCode::RightShift);
        // Tab records no held direction, so holding it down does not repeat.
        return shift ? MenuCommand::Up : MenuCommand::Down;
    }
    // The gamepad's left stick pushed past half way counts as the d-pad in that direction.
    const MenuCommand stick = StickDirection(input);
    // The stick has no key-down event, so a press is a change of direction: rolling from up
    // straight to right counts, resting in one direction does not.
    const bool stickPushed = stick != MenuCommand::None && stick != lastStick;
    lastStick = stick;
    for (const DirectionKeys& d : kDirections) {
        if (input.GetKeyDown(d.key) || input.GetKeyDown(GamepadButtonKey(d.pad)) ||
            (stickPushed && stick == d.command)) {
            heldDirection = d.command;
            heldFor = 0.0f;
            nextRepeat = kRepeatDelay;
            return d.command;
        }
    }
    for (const DirectionKeys& d : kDirections) {
        if (d.command == heldDirection &&
            (input.GetKey(d.key) || input.GetKey(GamepadButtonKey(d.pad)) || stick == d.command)) {
            heldFor += dt;
            if (heldFor >= nextRepeat) {
                // heldFor keeps the total hold time and the threshold moves instead: repeats fall
                // due at 0.4, 0.48 and 0.56 seconds. A call returns at most one, even after a long
                // frame.
                nextRepeat += kRepeatInterval;
                return d.command;
            }
            return MenuCommand::None;
        }
    }
    heldDirection = MenuCommand::None;
    return MenuCommand::None;
}

MenuCommand MenuInput::StickDirection(const Input& input) {
    const Gamepad* pad = input.gamepad();
    if (pad == nullptr) {
        return MenuCommand::None;
    }
    const Vec2 v = pad->leftStick;  // y up
    // The stronger axis decides, and a tie goes to the vertical one: (0.6, 0.7) is Up.
    if (std::abs(v.y) >= std::abs(v.x)) {
        return v.y > kStickPush ? MenuCommand::Up
                                : (v.y < -kStickPush ? MenuCommand::Down : MenuCommand::None);
    }
    return v.x > kStickPush ? MenuCommand::Right
                            : (v.x < -kStickPush ? MenuCommand::Left : MenuCommand::None);
}

}  // namespace engine
