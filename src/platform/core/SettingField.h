#pragma once
// The one description of a field of the player's settings file: its key, what the file
// accepts, and how the settings screen shows it. The file's reader, writer and error lines,
// the settings screen's rows, the fuzzers' dictionary and the docs' table are all made from
// these descriptions (each section lists its fields as `f(description, value)` in Visit), so
// a new setting is its field and its description, plus its label in the language tables.
// The field's type is its kind: bool (on/off), int, float, std::optional<float> (unset:
// follows the system), std::string or an enum (one of `choices`), or the key bindings.

#include <span>
#include <string_view>

namespace engine {

class Engine;

// How a slider row shows its value.
enum class SettingShown {
    Percent,      // 0.35 -> "35%"
    Times,        // 1.25 -> "1.25×"
    NumberOrOff,  // 144 -> "144", 0 -> the "settings.off" text
};

// What a field that follows the system stands at now (an unset ui.scale, ui.language "auto").
struct SettingFollowed {
    float number = 0.0f;    // a number's value
    std::string_view name;  // a choice's name
};

struct SettingField {
    std::string_view key;  // in its section of the file
    float low = 0.0f;      // numbers: the accepted range, low to high inclusive
    float high = 0.0f;
    // Choices: the names the file accepts, in the order of the enum they stand for and of the
    // screen; the first `firstOffered` are the file's only (ui.language "auto").
    std::span<const std::string_view> choices;
    int firstOffered = 0;
    std::string_view about;  // one line for the settings docs' table

    // The settings screen's row; a field without a label has none.
    std::string_view label;  // its language-table key
    std::string_view group;  // the language-table key of the header the row stands under
    int order = 0;           // rows, and the groups by their first row, go in this order
    float step = 0.0f;       // a number slider's step (0: continuous)
    SettingShown shown = SettingShown::Percent;
    std::span<const int> stops;  // an int's values by slider position (frame caps)
    // A choice's label is this language-table prefix and its name ("settings." + "off").
    std::string_view choiceLabels;
    // Dragging applies at once, before the slider is let go (volumes).
    bool live = false;
    // Where a value that follows the system stands, for the screen to show it.
    SettingFollowed (*follows)(Engine& engine) = nullptr;
};

}  // namespace engine
