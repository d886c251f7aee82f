/*
 * Computes a vertical stack from the canvas height and the sizes of the active items, then writes
 * each item's anchors, pivot and y position. OnStart lays out once; OnLateFrame compares the
 * canvas and the items' active flags with the values remembered by the last Layout and calls it
 * again on a difference. A change in an item's height alone does not trigger this, so code that
 * resizes an item must call Layout itself.
 */
#include "ui/ColumnLayout.h"

#include <algorithm>

#include "platform/ui/Canvas.h"

void ColumnLayout::Reflect(engine::FieldVisitor& v) {
    v("items", items);
    v("margin", margin, {.min = 0});
    v("gap", gap, {.min = 0});
    v("minGap", minGap, {.min = 0});
}

void ColumnLayout::OnStart() {
    Layout();
}

void ColumnLayout::OnLateFrame() {
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    const engine::Vec2 size = canvas != nullptr ? canvas->Size() : engine::Vec2(0.0f);
    bool changed =
        size.x != laidOutFor.x || size.y != laidOutFor.y || laidOutShown.size() != items.size();
    // The size test above comes first: it sets `changed` when the lengths differ, which ends this
    // loop before laidOutShown could be indexed out of range. A null item counts as hidden, as it
    // does in Layout.
    for (std::size_t i = 0; !changed && i < items.size(); ++i) {
        const engine::RectTransform* item = items[i].Get();
        changed = (item != nullptr && item->gameObject().activeSelf()) != laidOutShown[i];
    }
    if (changed) {
        Layout();
    }
}

void ColumnLayout::Layout() {
    const engine::Canvas* canvas = GetComponent<engine::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    const engine::Vec2 size = canvas->Size();
    laidOutFor = size;
    laidOutShown.assign(items.size(), false);
    float heights = 0.0f;
    int shown = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const engine::RectTransform* item = items[i].Get();
        if (item != nullptr && item->gameObject().activeSelf()) {
            laidOutShown[i] = true;
            heights += item->sizeDelta.y;
            ++shown;
        }
    }
    const float room = size.y - 2.0f * margin - heights;
    // minGap must not exceed gap, as std::clamp needs ordered bounds. With margin 16, gap 30,
    // minGap 6 and three items of 100, a height of 350 leaves 18 of room and gaps of 9; a height
    // of 400 leaves 68, so 34 is cut to 30.
    const float between =
        shown > 1 ? std::clamp(room / static_cast<float>(shown - 1), minGap, gap) : 0.0f;
    const float column = heights + between * static_cast<float>(std::max(0, shown - 1));
    // In the 400 case the column is 360 high and starts at 16 + 4 = 20. A column too high even at
    // minGap starts at the margin and runs over at the bottom.
    float y = margin + std::max(0.0f, 0.5f * (size.y - 2.0f * margin - column));
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::RectTransform* item = items[i].Get();
        if (item == nullptr || !laidOutShown[i]) {
            continue;
        }
        item->anchorMin.y = 1.0f;
        item->anchorMax.y = 1.0f;
        item->pivot.y = 1.0f;
        // Anchor and pivot are both at the top and y points up, so a distance down from the
        // canvas's top is negative.
        item->anchoredPosition.y = -y;
        y += item->sizeDelta.y + between;
    }
}
