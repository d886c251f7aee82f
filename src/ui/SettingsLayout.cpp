/*
 * Fits the settings panel to the canvas and pages its rows, redoing the work only when the canvas
 * size, the scale or firstRow has changed. Fit works from the outside in: panel size, then the
 * title, message and footer heights, then the list between them, then the rows that fit. The
 * narrow flag is set on the way and decides both RowHeight and how PlaceRow arranges a row, so it
 * has to be current before either is used. Scrolling is by whole rows: rows outside the page are
 * deactivated.
 */
#include "ui/SettingsLayout.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

using engine::Vec2;

namespace {

// Panel layout in canvas units.
constexpr float kMargin = 14.0f;
constexpr float kMaxWidth = 820.0f;
constexpr float kMaxHeight = 700.0f;
constexpr float kTitleHeight = 58.0f;
constexpr float kMessageHeight = 34.0f;
constexpr float kFooterHeight = 66.0f;
constexpr float kRowHeight = 50.0f;
constexpr float kCompactRowHeight = 80.0f;
constexpr float kCompactBelow = 600.0f;  // panels narrower than this stack label over widget
constexpr float kShortBelow = 440.0f;    // panels lower than this use a slimmer title and footer
constexpr float kSidePadding = 16.0f;
constexpr float kScrollBarWidth = 6.0f;

// Looks at direct children only and takes the first with the name. The result may be null, which
// Place ignores, so a row without that part is simply left alone.
engine::RectTransform* ChildRect(engine::GameObject& object, std::string_view name) {
    for (engine::Transform* child : object.transform().children()) {
        if (child->gameObject().name == name) {
            return child->gameObject().GetComponent<engine::RectTransform>();
        }
    }
    return nullptr;
}

// Where the anchors lie apart, size is added to the span between them, so a negative size insets
// the part; where they coincide, it is the part's full size.
void Place(engine::RectTransform* rect, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot = {0.5f, 0.5f},
           Vec2 position = {0.0f, 0.0f}, Vec2 size = {0.0f, 0.0f}) {
    if (rect == nullptr) {
        return;
    }
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = pivot;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
}

}  // namespace

float SettingsLayout::RowHeight() const {
    return narrow ? kCompactRowHeight : kRowHeight;
}

bool SettingsLayout::Fit(const Parts& parts, std::vector<SettingsListRow>& rows, int& firstRow) {
    engine::Canvas* canvas = parts.panel != nullptr ? parts.panel->canvas() : nullptr;
    if (canvas == nullptr || parts.list == nullptr) {
        return false;
    }
    const Vec2 size = canvas->Size();
    const float scale = canvas->ScaleFactor();
    if (size == laidOutFor && scale == laidOutScale && firstRow == laidOutFirst) {
        return false;
    }
    // A 1280 by 720 canvas gives a panel of 820 by 692: the width meets its maximum, the height is
    // the canvas less both margins.
    const Vec2 panelSize(std::min(size.x - 2.0f * kMargin, kMaxWidth),
                         std::min(size.y - 2.0f * kMargin, kMaxHeight));
    Place(parts.panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, panelSize);
    // A low panel (a landscape phone, a large UI scale) slims its title and footer.
    const bool low = panelSize.y < kShortBelow;
    const float title = low ? 0.7f * kTitleHeight : kTitleHeight;
    const float footer = low ? 0.8f * kFooterHeight : kFooterHeight;
    const float messageHeight = low ? 0.75f * kMessageHeight : kMessageHeight;
    const float below = messageHeight + footer;
    // The list's centre is moved by half the difference between what lies below and above it. With
    // title 58 and below 100 it rises by 21 and loses 158 in height, so it ends exactly at both.
    // Sideways it keeps 16 units free on the left and 28 on the right, where the scroll bar needs
    // room.
    Place(parts.list, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f},
          {-kScrollBarWidth, 0.5f * (below - title)},
          {-2.0f * kSidePadding - 2.0f * kScrollBarWidth, -(title + below)});
    if (parts.back != nullptr) {
        Place(parts.back->gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0.0f},
              {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.18f * footer}, {220.0f, 0.78f * footer});
    }
    if (parts.message != nullptr) {
        Place(parts.message->gameObject().GetComponent<engine::RectTransform>(), {0.0f, 0.0f},
              {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, footer}, {-24.0f, messageHeight});
    }
    for (engine::Transform* child : parts.panel->transform().children()) {
        engine::GameObject& part = child->gameObject();
        if (part.name == "Title") {
            Place(part.GetComponent<engine::RectTransform>(), {0.0f, 1.0f}, {1.0f, 1.0f},
                  {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, title});
        } else if (part.name == "Title Bar") {
            Place(part.GetComponent<engine::RectTransform>(), {0.0f, 1.0f}, {1.0f, 1.0f},
                  {0.5f, 1.0f}, {0.0f, -title}, {0.0f, 4.0f});
        }
    }
    // Must come before the first RowHeight() call below, which would otherwise use the row height
    // of the previous layout.
    narrow = panelSize.x < kCompactBelow;
    const float listHeight = panelSize.y - title - below;
    const int rowCount = static_cast<int>(rows.size());
    // A panel 692 high leaves 692 - 58 - 100 = 534 for the list, which holds ten rows of 50. At
    // least one row counts as visible, even in a list too low for it.
    visible = std::max(1, static_cast<int>(std::floor(listHeight / RowHeight())));
    // Corrects the caller's variable too: with 30 rows and 10 visible, firstRow stops at 20, so
    // the last page stays full.
    firstRow = std::clamp(firstRow, 0, std::max(0, rowCount - visible));
    for (int i = 0; i < rowCount; ++i) {
        SettingsListRow& row = rows[static_cast<std::size_t>(i)];
        const bool shown = i >= firstRow && i < firstRow + visible;
        if (row.object->activeSelf() != shown) {
            row.object->SetActive(shown);
        }
        PlaceRow(row, i - firstRow);
    }
    if (parts.scrollBar != nullptr) {
        // The bar's anchors are shares of the row count, measured from the top. With 10 of 40 rows
        // visible from row 20, fraction is 0.25 and start 0.5, so it spans 0.25 to 0.5 of its
        // parent's height.
        const float fraction =
            rowCount > visible ? static_cast<float>(visible) / static_cast<float>(rowCount) : 1.0f;
        const float start =
            rowCount > 0 ? static_cast<float>(firstRow) / static_cast<float>(rowCount) : 0.0f;
        parts.scrollBar->gameObject().SetActive(fraction < 1.0f);
        Place(parts.scrollBar, {1.0f, 1.0f - start - fraction}, {1.0f, 1.0f - start}, {0.0f, 0.5f},
              {kScrollBarWidth, 0.0f}, {kScrollBarWidth, 0.0f});
    }
    laidOutFor = size;
    laidOutScale = scale;
    // Stores the clamped value, so the next call with an unchanged firstRow returns early.
    laidOutFirst = firstRow;
    return true;
}

// slot counts from the first visible row, so it is negative for rows scrolled off the top. Slot 2
// with rows of 50 hangs 100 below the list's top and is 46 high, leaving a gap of 4.
void SettingsLayout::PlaceRow(SettingsListRow& row, int slot) {
    const float rowHeight = RowHeight();
    engine::GameObject& o = *row.object;
    Place(o.GetComponent<engine::RectTransform>(), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f},
          {0.0f, -static_cast<float>(slot) * rowHeight}, {0.0f, rowHeight - 4.0f});
    if (row.kind == SettingsListRow::Kind::Header) {
        Place(ChildRect(o, "Label"), {0.0f, 0.0f}, {1.0f, narrow ? 0.6f : 1.0f}, {0.5f, 0.5f},
              {8.0f, 0.0f}, {-16.0f, 0.0f});
        return;
    }
    if (narrow) {
        Place(ChildRect(o, "Label"), {0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {8.0f, 0.0f},
              {-16.0f, 0.0f});
    } else {
        Place(ChildRect(o, "Label"), {0.0f, 0.0f}, {0.44f, 1.0f}, {0.5f, 0.5f}, {12.0f, 0.0f},
              {-12.0f, 0.0f});
    }
    // The box for the row's widget, as fractions of the row: right of the label when wide, in the
    // lower half when narrow.
    const Vec2 widgetMin = narrow ? Vec2(0.03f, 0.08f) : Vec2(0.46f, 0.18f);
    const Vec2 widgetMax = narrow ? Vec2(0.97f, 0.5f) : Vec2(0.98f, 0.82f);
    switch (row.kind) {
        case SettingsListRow::Kind::Slider:
            // The slider takes the first 72% of the box and the value text the last 20%. In a wide
            // row the slider ends at about 0.83 and the text starts at about 0.88.
            Place(ChildRect(o, "Slider"), {widgetMin.x, widgetMin.y},
                  {widgetMin.x + (widgetMax.x - widgetMin.x) * 0.72f, widgetMax.y}, {0.5f, 0.5f},
                  {0.0f, 0.0f}, {0.0f, -14.0f});
            Place(ChildRect(o, "Value"),
                  {widgetMin.x + (widgetMax.x - widgetMin.x) * 0.8f, widgetMin.y},
                  {widgetMax.x, widgetMax.y});
            break;
        case SettingsListRow::Kind::Toggle:
            // Both anchors are the same point, the middle of the box's left edge, so the toggle
            // keeps its fixed size however wide the row is.
            Place(ChildRect(o, "Toggle"), {widgetMin.x, 0.5f * (widgetMin.y + widgetMax.y)},
                  {widgetMin.x, 0.5f * (widgetMin.y + widgetMax.y)}, {0.0f, 0.5f}, {0.0f, 0.0f},
                  {84.0f, 34.0f});
            break;
        case SettingsListRow::Kind::Key:
            Place(ChildRect(o, "Key"), widgetMin, widgetMax, {0.5f, 0.5f}, {0.0f, 0.0f},
                  {0.0f, narrow ? 0.0f : 4.0f});
            break;
        case SettingsListRow::Kind::Button:
            Place(ChildRect(o, "Button"), {0.2f, 0.1f}, {0.8f, 0.9f});
            // Collapses the row's own label to nothing, undoing the placement made above for all
            // rows but headers.
            Place(ChildRect(o, "Label"), {0.0f, 0.0f}, {0.0f, 0.0f});
            break;
        case SettingsListRow::Kind::Header:
            break;
    }
}
