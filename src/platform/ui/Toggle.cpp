/*
 * Holds an on/off state that a pointer tap or a menu key can change. Each path ends in SetIsOn,
 * which ignores an unchanged state, then updates the knob and track before telling the listeners.
 * The pointer handler captures this, so it is registered only between OnEnable and OnDisable.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace engine {
void Toggle::Reflect(FieldVisitor& v) {
    v("isOn", isOn);
    v("knob", knob);
    v("track", track);
    v("onColor", onColor);
    v("offColor", offColor);
    v("interactable", interactable);
}

void Toggle::OnEnable() {
    handlerId = Input::Of(engine()).AddPointerHandler(
        [this](const Pointer& pointer) { return OnPointer(pointer); }, Ui::kWidgetPointerOrder);
    UpdateVisuals();
}

void Toggle::OnDisable() {
    Input::Of(engine()).RemovePointerHandler(handlerId);
    handlerId = 0;
    pointerId.reset();
    hasFocus = false;
}

void Toggle::SetIsOn(bool value) {
    if (value == isOn) {
        return;
    }
    isOn = value;
    UpdateVisuals();
    // A copy, so that a listener may add another while the loop runs.
    const auto snapshot = listeners;
    for (const auto& listener : snapshot) {
        engine().SafeCall(*this, "OnValueChanged", [&] { listener(isOn); });
    }
}

void Toggle::OnFrame() {
    if (!hasFocus || !interactable) {
        return;
    }
    switch (menu.Read(Input::Of(engine()), engine().time().unscaledDeltaTime)) {
        case MenuCommand::Submit:
            Flip();
            break;
        // Left and right set a fixed state, so repeating them changes nothing, unlike Submit.
        case MenuCommand::Left:
            SetIsOn(false);
            break;
        case MenuCommand::Right:
            SetIsOn(true);
            break;
        default:
            break;
    }
}

bool Toggle::OnPointer(const Pointer& pointer) {
    Ui& ui = Ui::Of(engine());
    if (pointer.phase == PointerPhase::Began) {
        if (!interactable || pointerId || !ui.HitsWithin(pointer.position, gameObject())) {
            return false;
        }
        pointerId = pointer.id;
        return true;
    }
    // Only the pointer that pressed can flip, and only if it is released on the toggle; sliding
    // off first cancels the press.
    if (pointer.phase == PointerPhase::Ended && pointerId == pointer.id) {
        pointerId.reset();
        if (ui.HitsWithin(pointer.position, gameObject())) {
            Flip();
        }
    }
    return false;
}

void Toggle::UpdateVisuals() {
    if (RectTransform* k = knob.Get()) {
        const float x = isOn ? 1.0f : 0.0f;
        // Anchor and pivot share x, so the knob's own edge meets the parent's edge, and the offset
        // below then moves it 4 units inward.
        k->anchorMin = k->anchorMax = k->pivot = {x, 0.5f};
        k->anchoredPosition = {isOn ? -4.0f : 4.0f, 0.0f};
    }
    if (Image* image = track.Get()) {
        image->color = isOn ? onColor : offColor;
    }
}

}  // namespace engine
