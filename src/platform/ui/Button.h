#pragma once
// A pressable rectangle (its RectTransform). A press and release on it (or a scripted click)
// calls the handler named `handler` on the first component of `target` (its own object when
// empty) that declares it (see UiHandlers.h), then any listeners added in code. A scene whose
// button names a handler its target does not offer is refused at load.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Button : public Behaviour {
    NF_COMPONENT(Button)
  public:
    Ref<GameObject> target;
    std::string handler;
    bool interactable = true;

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnDisable() override;

    // Runs the click when the button is running and interactable; returns whether it ran.
    bool Click();
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    // Held down by a pointer right now (drawn darker).
    bool IsPressed() const { return pressed; }
    void SetPressed(bool value) { pressed = value; }
    // Chosen by keyboard or gamepad navigation (drawn brighter, with a white outline).
    bool IsHighlighted() const { return highlighted; }
    void SetHighlighted(bool value) { highlighted = value; }

  private:
    GameObject* TargetObject() const;

    std::vector<std::function<void()>> listeners;
    bool pressed = false;
    bool highlighted = false;
};

}  // namespace engine
