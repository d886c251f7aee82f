#pragma once
// A horizontal slider over its RectTransform (the track): a value in [minValue, maxValue],
// snapped to `step` when it is positive. A press on it (mouse or finger) jumps to the point
// and drags; while it has focus the left and right arrows or the d-pad move it by a step (or
// a twentieth of the range), repeating while held. It places its fill (anchored from the
// left to the value) and its handle. Listeners hear every change; commit listeners hear a
// finished change (a drag released, a key step), for settings that should not follow every
// pixel of a drag.

#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/MenuInput.h"

namespace engine {

class RectTransform;
struct Pointer;

class Slider : public Behaviour {
    NF_COMPONENT(Slider)
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 1.0f;
    float step = 0.0f;  // 0: continuous
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    // Clamps and snaps; listeners hear it when the value changes.
    void SetValue(float v);
    // Moves by `steps` key steps and commits.
    void Nudge(int steps);
    float NormalizedValue() const;
    void SetFocused(bool value) { hasFocus = value; }
    bool focused() const { return hasFocus; }
    bool IsDragged() const { return pointerId.has_value(); }

    void AddListener(std::function<void(float)> listener) {
        listeners.push_back(std::move(listener));
    }
    void AddCommitListener(std::function<void(float)> listener) {
        commitListeners.push_back(std::move(listener));
    }

  private:
    bool OnPointer(const Pointer& pointer);
    void DragTo(float screenX);
    void Commit();
    void UpdateVisuals();

    int handlerId = 0;
    std::optional<int> pointerId;
    bool hasFocus = false;
    MenuInput menu;
    std::vector<std::function<void(float)>> listeners;
    std::vector<std::function<void(float)>> commitListeners;
};

}  // namespace engine
