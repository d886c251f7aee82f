#pragma once
// Fits the settings screen to its canvas: the panel (at most 820 × 700 units, 14 from the
// canvas's edges), its title, message line, BACK button and scroll bar, and the list's rows
// from the first row shown on, one row per 50 units. A panel narrower than 600 units stacks
// each row's label over its widget (80 units a row); one lower than 440 slims its title and
// footer. Lays out again only when the canvas's size or scale or the first row changed.

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Label;
class RectTransform;
}  // namespace engine

// A row of the settings screen's list.
struct SettingsListRow {
    enum class Kind { Header, Slider, Toggle, Key, Button };
    engine::GameObject* object = nullptr;
    Kind kind = Kind::Header;
    engine::Image* background = nullptr;
    engine::Label* label = nullptr;  // the row's own name
    engine::Label* value = nullptr;  // a slider's value text, a key row's keys
    std::string action;              // key rows
    int setting = -1;                // slider and toggle rows: the panel's SettingRow
};

class SettingsLayout {
  public:
    struct Parts {
        engine::RectTransform* panel = nullptr;
        engine::RectTransform* list = nullptr;
        engine::RectTransform* scrollBar = nullptr;
        engine::Button* back = nullptr;
        engine::Label* message = nullptr;
    };

    // Lays the parts and rows out, `firstRow` clamped to what can show; false when nothing
    // changed (or the panel has no canvas yet).
    bool Fit(const Parts& parts, std::vector<SettingsListRow>& rows, int& firstRow);
    // Lays out at the next Fit whatever changed.
    void Invalidate() { laidOutFirst = -1; }

    int visibleRows() const { return visible; }
    bool compact() const { return narrow; }
    // Canvas units a row takes.
    float RowHeight() const;

  private:
    void PlaceRow(SettingsListRow& row, int slot);

    engine::Vec2 laidOutFor{0.0f};
    float laidOutScale = 0.0f;
    int laidOutFirst = -1;
    int visible = 1;  // rows that fit the list
    bool narrow = false;
};
