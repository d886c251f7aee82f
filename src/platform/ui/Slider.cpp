/*
 * Keeps a number within a range and lets pointer drags and menu keys change it. DragTo and Nudge
 * both end in SetValue, which clamps, snaps, moves the fill and handle, and then tells the
 * listeners. Commit is separate: it runs once when a drag is released and after each key step. The
 * pointer handler captures this, so OnDisable removes what OnEnable added.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace engine {
void Slider::Reflect(FieldVisitor& v) {
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("value", value);
    v("step", step, {.min = 0});
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("interactable", interactable);
}

std::string Slider::Validate() const {
    if (maxValue <= minValue) {
        return "maxValue must be greater than minValue";
    }
    return {};
}

void Slider::OnEnable() {
    handlerId = Input::Of(engine()).AddPointerHandler(
        [this](const Pointer& pointer) { return OnPointer(pointer); }, Ui::kWidgetPointerOrder);
    // Brings a stored value into range without snapping it or telling listeners.
    value = std::clamp(value, minValue, maxValue);
    UpdateVisuals();
}

void Slider::OnDisable() {
    Input::Of(engine()).RemovePointerHandler(handlerId);
    handlerId = 0;
    pointerId.reset();
    hasFocus = false;
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetValue(float v) {
    v = std::clamp(v, minValue, maxValue);
    if (step > 0.0f) {
        // Steps count from minValue. With range 0 to 1 and step 0.25, 0.4 is 1.6 steps, rounds to
        // 2 and gives 0.5. The second clamp matters when the step does not divide the range: with
        // step 0.6, 1 would round to 1.2.
        v = std::clamp(minValue + std::round((v - minValue) / step) * step, minValue, maxValue);
    }
    if (v == value) {
        return;
    }
    value = v;
    UpdateVisuals();
    // Iterating a copy lets a listener add another without invalidating this loop.
    const auto snapshot = listeners;
    for (const auto& listener : snapshot) {
        engine().SafeCall(*this, "OnValueChanged", [&] { listener(value); });
    }
}

void Slider::Nudge(int steps) {
    // A continuous slider from 0 to 10 moves by 0.5.
    const float unit = step > 0.0f ? step : (maxValue - minValue) / 20.0f;
    SetValue(value + unit * static_cast<float>(steps));
    Commit();
}

void Slider::Commit() {
    const auto snapshot = commitListeners;
    for (const auto& listener : snapshot) {
        engine().SafeCall(*this, "OnValueCommitted", [&] { listener(value); });
    }
}

void Slider::OnFrame() {
    if (!hasFocus || !interactable || pointerId) {
        return;
    }
    const MenuCommand command = menu.Read(Input::Of(engine()), engine().time().unscaledDeltaTime);
    if (command == MenuCommand::Left) {
        Nudge(-1);
    } else if (command == MenuCommand::Right) {
        Nudge(1);
    }
}

bool Slider::OnPointer(const Pointer& pointer) {
    if (pointer.phase == PointerPhase::Began) {
        if (!interactable || pointerId ||
            !Ui::Of(engine()).HitsWithin(pointer.position, gameObject())) {
            return false;
        }
        pointerId = pointer.id;
        DragTo(pointer.position.x);
        return true;
    }
    // An empty pointerId differs from every id, so moves and releases without a claimed press stop
    // here.
    if (pointerId != pointer.id) {
        return false;
    }
    DragTo(pointer.position.x);
    if (pointer.phase == PointerPhase::Ended) {
        // Cleared before Commit, so commit listeners already see IsDragged() as false.
        pointerId.reset();
        Commit();
    }
    return false;
}

void Slider::DragTo(float screenX) {
    const auto* rect = GetComponent<RectTransform>();
    const auto area = rect == nullptr ? std::nullopt : Ui::Of(engine()).ScreenRectOf(*rect);
    if (!area || area->width() <= 0.0f) {
        return;
    }
    // For a track starting at x = 100 and 200 wide, 150 gives 0.25; points beyond the ends give 0
    // or 1.
    const float t = std::clamp((screenX - area->min.x) / area->width(), 0.0f, 1.0f);
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0.0f, 0.0f};
        // With sizeDelta zero the fill is exactly its anchors' span, so t = 0.25 covers the left
        // quarter of its parent.
        fill->anchorMax = {t, 1.0f};
        fill->anchoredPosition = {0.0f, 0.0f};
        fill->sizeDelta = {0.0f, 0.0f};
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = handle->anchorMax = {t, 0.5f};
        handle->anchoredPosition = {0.0f, 0.0f};
    }
}

}  // namespace engine
