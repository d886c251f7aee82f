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
    v("doubleTapSpeed", doubleTapSpeed, {.min = 0});
}

void InputComponent::OnCreate() {
    InitKeyboardInputs();
    OnInitExternalInputs();
}

void InputComponent::InitKeyboardInputs() {
    inputControls.emplace_back(std::string(InputActionNames::O), KeyCode::Mouse0);
    inputControls.emplace_back(std::string(InputActionNames::X), KeyCode::Mouse1);
    inputControls.emplace_back(std::string(InputActionNames::DODGE), KeyCode::E);
    inputControls.emplace_back(std::string(InputActionNames::JUMP), KeyCode::Space);
    inputControls.emplace_back(std::string(InputActionNames::SHOWSWEAPON), KeyCode::R);
}

void InputComponent::OnFrame() {
    if constexpr (GlobalDef::ENABLE_STICKJOY) {
        StickjoyControls();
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
    const input_action_state state =
        d.x * d.x + d.y * d.y > 0.0f ? input_action_state::press : input_action_state::release;
    onDirectionEvent.Raise(d, dirRaw, state);

    const bool holding = aim != nullptr && aim->IsHolding();
    static const std::string fire(InputActionNames::X);
    onInputEvent.Raise(fire, holding ? input_action_state::hold : input_action_state::release);
}

void InputComponent::KeyboardControls() {
    const engine::Input& input = engine::Input::Of(engine());
    for (std::size_t i = 0; i < inputControls.size() && onInputEvent.HasSubscribers(); ++i) {
        // Copy: a handler may change the bindings.
        const InputControl binding = inputControls[i];
        if (input.GetKeyDown(binding.key)) {
            DetectDoubleTap(binding);
            onInputEvent.Raise(binding.action, input_action_state::press);
        }
        if (input.GetKeyUp(binding.key)) {
            onInputEvent.Raise(binding.action, input_action_state::release);
        }
    }
    const Vec2 dir(input.GetAxis("Horizontal"), input.GetAxis("Vertical"));
    const Vec2 dirRaw(input.GetAxisRaw("Horizontal"), input.GetAxisRaw("Vertical"));
    const KeyCode moveKeys[] = {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D};
    bool held = false;
    bool pressed = false;
    for (KeyCode key : moveKeys) {
        held = held || input.GetKey(key);
        pressed = pressed || input.GetKeyDown(key);
    }
    const input_action_state state = held      ? input_action_state::hold
                                     : pressed ? input_action_state::press
                                               : input_action_state::release;
    onDirectionEvent.Raise(dir, dirRaw, state);
}

void InputComponent::MouseEvents() {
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
    lastInputAction = inputControl.action;
    lastInputTime = now;
    return doubleTap;
}
