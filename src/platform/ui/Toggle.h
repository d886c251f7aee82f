#pragma once
// An on/off switch over its RectTransform: a press and release on it (mouse or finger)
// flips it; while it has focus Enter, Space or the gamepad's A flip it, left turns it off and
// right on. It slides its knob to the left (off) or right (on) end and tints its track.
// Listeners hear every change.

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/MenuInput.h"

namespace engine {

class Image;
class RectTransform;
struct Pointer;

class Toggle : public Behaviour {
    NF_COMPONENT(Toggle)
  public:
    bool isOn = false;
    Ref<RectTransform> knob;
    Ref<Image> track;
    Color onColor{0.75f, 0.16f, 0.1f, 1.0f};
    Color offColor{0.25f, 0.26f, 0.3f, 1.0f};
    bool interactable = true;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // Listeners hear it when the state changes.
    void SetIsOn(bool value);
    void Flip() { SetIsOn(!isOn); }
    void SetFocused(bool value) { hasFocus = value; }
    bool focused() const { return hasFocus; }

    void AddListener(std::function<void(bool)> listener) {
        listeners.push_back(std::move(listener));
    }

  private:
    bool OnPointer(const Pointer& pointer);
    void UpdateVisuals();

    int handlerId = 0;
    std::optional<int> pointerId;
    bool hasFocus = false;
    MenuInput menu;
    std::vector<std::function<void(bool)>> listeners;
};

}  // namespace engine
