/*
 * Turns sticks, keys and mouse into events that other code subscribes to. The control list is
 * filled on creation, and each frame one of two paths runs: sticks plus the bound keys, or
 * keyboard plus mouse. Directions and stick fire are raised every frame with their current state,
 * whereas keyed controls are raised only on the frame they go down or up.
 */
#include "player/InputComponent.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "world/GameWorld.h"
#include "world/GlobalDef.h"
#include "world/InputActionNames.h"

using engine::KeyCode;
using engine::Vec2;

void InputComponent::Reflect(engine::FieldVisitor& v) {
    v("inputControls", inputControls);
    // Despite its name this is a time span: the longest gap between two presses that form a double
    // tap.
    v("doubleTapSpeed", doubleTapSpeed, {.min = 0});
}

void InputComponent::OnCreate() {
    InitKeyboardInputs();
    OnInitExternalInputs();
}

void InputComponent::InitKeyboardInputs() {
    // Fire, dodge, jump and the weapon switch follow the player's key bindings.
    inputControls.emplace_back(std::string(InputActionNames::O), KeyCode::Mouse0);
    // The third argument names a rebindable action, which is then read in place of the key. The
    // entry above has none, so it reads its key directly and is passed over when the sticks are in
    // use.
    inputControls.emplace_back(std::string(InputActionNames::X), KeyCode::Mouse1, "Fire");
    inputControls.emplace_back(std::string(InputActionNames::DODGE), KeyCode::E, "Dodge");
    inputControls.emplace_back(std::string(InputActionNames::JUMP), KeyCode::Space, "Jump");
    inputControls.emplace_back(std::string(InputActionNames::SHOWSWEAPON), KeyCode::R,
                               "SwitchWeapon");
}

void InputComponent::OnFrame() {
    // ENABLE_STICKJOY is a compile-time constant, so the choice of path is fixed for a build.
    if constexpr (GlobalDef::ENABLE_STICKJOY) {
        StickjoyControls();
        // The sticks fire (the Fire action holds the aim stick); the other bound actions
        // come from the keys.
        RaiseKeyedControls(true);
    } else {
        KeyboardControls();
        MouseEvents();
    }
}

void InputComponent::StickjoyControls() {
    // A missing game world or stick reads as a stick at rest.
    const GameWorld* world = GameWorld::Instance();
    const engine::Joystick* move = world != nullptr ? world->joystick.Get() : nullptr;
    const engine::Joystick* aim = world != nullptr ? world->aimstick.Get() : nullptr;

    const Vec2 d = move != nullptr ? move->Direction() : Vec2(0.0f);
    const Vec2 dirRaw(d.x > 0.0f ? 1.0f : 0.0f, d.y > 0.0f ? 1.0f : 0.0f);
    // Any deflection counts as a press, with no dead zone applied here; only an exact zero is a
    // release.
    const input_action_state state =
        d.x * d.x + d.y * d.y > 0.0f ? input_action_state::press : input_action_state::release;
    onDirectionEvent.Raise(d, dirRaw, state);

    const bool holding = aim != nullptr && aim->IsHolding();
    // Static, so the string is built once and not on every frame.
    static const std::string fire(InputActionNames::X);
    // Raised each frame, so a handler sees a stream of hold or release, not a single edge.
    onInputEvent.Raise(fire, holding ? input_action_state::hold : input_action_state::release);
}

void InputComponent::RaiseKeyedControls(bool boundOnly) {
    const engine::Input& input = engine::Input::Of(engine());
    // Size and subscribers are checked again on each pass, because a handler may change the list
    // or unsubscribe during the loop.
    for (std::size_t i = 0; i < inputControls.size() && onInputEvent.HasSubscribers(); ++i) {
        const InputControl& control = inputControls[i];
        // Fire is left out here because the aim stick has already raised it this frame; raising it
        // again from its binding would send two states.
        if (boundOnly && (control.binding.empty() || control.action == InputActionNames::X)) {
            continue;
        }
        const bool bound = !control.binding.empty();
        const bool down =
            bound ? input.GetActionDown(control.binding) : input.GetKeyDown(control.key);
        const bool up = bound ? input.GetActionUp(control.binding) : input.GetKeyUp(control.key);
        if (!down && !up) {
            continue;
        }
        // Copy: a handler may change the bindings.
        const InputControl binding = control;
        // Both edges can fall within one frame for a quick tap, so press is raised before release
        // and neither is lost.
        if (down) {
            DetectDoubleTap(binding);
            onInputEvent.Raise(binding.action, input_action_state::press);
        }
        if (up) {
            onInputEvent.Raise(binding.action, input_action_state::release);
        }
    }
}

void InputComponent::KeyboardControls() {
    const engine::Input& input = engine::Input::Of(engine());
    // Passing false includes controls without a binding and the fire action, since no stick raises
    // it on this path.
    RaiseKeyedControls(false);
    const Vec2 dir(input.GetAxis("Horizontal"), input.GetAxis("Vertical"));
    const Vec2 dirRaw(input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical"));
    constexpr std::string_view moveActions[] = {"MoveUp", "MoveLeft", "MoveDown", "MoveRight"};
    bool held = false;
    bool pressed = false;
    // The state comes from the four move actions, while the two vectors come from the axes. One
    // held key is enough to report hold.
    for (std::string_view action : moveActions) {
        held = held || input.GetAction(action);
        pressed = pressed || input.GetActionDown(action);
    }
    const input_action_state state = held      ? input_action_state::hold
                                     : pressed ? input_action_state::press
                                               : input_action_state::release;
    onDirectionEvent.Raise(dir, dirRaw, state);
}

void InputComponent::MouseEvents() {
    // Without listeners the axes are not even read.
    if (!onMouseEvent.HasSubscribers()) {
        return;
    }
    const engine::Input& input = engine::Input::Of(engine());
    onMouseEvent.Raise(input.GetAxis("Mouse X"), input.GetAxis("Mouse Y"));
}

bool InputComponent::DetectDoubleTap(const InputControl& inputControl) {
    const float now = engine().time().time;
    const bool doubleTap =
        now - lastInputTime < doubleTapSpeed && lastInputAction == inputControl.action;
    // Stored only after the comparison, which needs the previous values. A third quick press pairs
    // with the second, because a double tap does not reset them.
    lastInputAction = inputControl.action;
    lastInputTime = now;
    return doubleTap;
}
