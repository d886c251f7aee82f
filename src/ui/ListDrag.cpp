/*
 * Follows one pointer at a time from press to release, turning its vertical travel into whole-row
 * steps of the caller's firstRow, which is not clamped here. Only the claiming press returns true;
 * the moves and the release return false.
 */
#include "ui/ListDrag.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

bool ListDrag::OnPointer(engine::Engine& engine, engine::RectTransform& list,
                         const engine::Pointer& pointer, float rowPixels, int& firstRow) {
    engine::Ui& ui = engine::Ui::Of(engine);
    if (pointer.phase == engine::PointerPhase::Began) {
        const auto area = ui.ScreenRectOf(list);
        if (!area || !area->Contains(pointer.position) || pointerId != kNone) {
            return false;
        }
        // A press on a button is the button's; anywhere else on the list drags it.
        if (engine::Ui::ButtonOf(ui.HitTest(pointer.position)) != nullptr) {
            return false;
        }
        pointerId = pointer.id;
        carry = 0.0f;
        return true;
    }
    if (pointer.id != pointerId) {
        return false;
    }
    carry += pointer.delta.y;
    // With 50-point rows and a carry of 110, this steps twice and keeps 10 for the next move. A
    // zero rowPixels would otherwise loop forever.
    while (std::abs(carry) >= rowPixels && rowPixels > 0.0f) {
        const int step = carry > 0.0f ? 1 : -1;
        firstRow += step;
        carry -= static_cast<float>(step) * rowPixels;
    }
    if (pointer.phase == engine::PointerPhase::Ended) {
        pointerId = kNone;
    }
    return false;
}
