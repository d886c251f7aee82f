#pragma once
// Turns the player's raw input into three events: a direction event (where to move), an
// input event (a named action and its press state) and a mouse event. With the on-screen
// sticks (ENABLE_STICKJOY) it reads the game world's two sticks every frame, and the keys of
// the bound actions (dodge, jump, weapon switch); the keyboard and mouse readers serve builds
// without the sticks.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "player/InputControl.h"
#include "world/GameEnums.h"

class InputComponent : public engine::Behaviour {
    NF_COMPONENT(InputComponent)
  public:
    using DirectionInputHandler = engine::Event<engine::Vec2, engine::Vec2, input_action_state>;
    using InputEventHandler = engine::Event<const std::string&, input_action_state>;
    using MouseEventHandler = engine::Event<float, float>;

    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFrame() override;

    // Lets a derived input component add bindings; called once at creation.
    virtual void OnInitExternalInputs() {}

    template <class T>
    void SubscribeDirectionEvent(T& subscriber, void (T::*handler)(engine::Vec2, engine::Vec2,
                                                                   input_action_state)) {
        onDirectionEvent.Subscribe(subscriber, handler);
    }
    template <class T>
    void UnsubscribeDirectionEvent(T& subscriber, void (T::*handler)(engine::Vec2, engine::Vec2,
                                                                     input_action_state)) {
        onDirectionEvent.Unsubscribe(subscriber, handler);
    }
    template <class T>
    void SubscribeInputEvent(T& subscriber,
                             void (T::*handler)(const std::string&, input_action_state)) {
        onInputEvent.Subscribe(subscriber, handler);
    }
    template <class T>
    void UnsubscribeInputEvent(T& subscriber,
                               void (T::*handler)(const std::string&, input_action_state)) {
        onInputEvent.Unsubscribe(subscriber, handler);
    }
    template <class T>
    void SubscribeMouseEvent(T& subscriber, void (T::*handler)(float, float)) {
        onMouseEvent.Subscribe(subscriber, handler);
    }
    template <class T>
    void UnsubscribeMouseEvent(T& subscriber, void (T::*handler)(float, float)) {
        onMouseEvent.Unsubscribe(subscriber, handler);
    }

    std::vector<InputControl> inputControls;
    float doubleTapSpeed = 0.3f;  // seconds between two presses of one action

  protected:
    void InitKeyboardInputs();
    void StickjoyControls();
    void KeyboardControls();
    // Raises press and release of the key controls; `boundOnly` (the stick build) skips the
    // controls without an input action and the fire control, which the aim stick raises.
    void RaiseKeyedControls(bool boundOnly);
    void MouseEvents();
    bool DetectDoubleTap(const InputControl& inputControl);

  private:
    float lastInputTime = 0.0f;
    std::string lastInputAction;
    DirectionInputHandler onDirectionEvent;
    InputEventHandler onInputEvent;
    MouseEventHandler onMouseEvent;
};
