/*
 * Translates between a setting's typed value and the float position of its slider or toggle.
 * WithValue finds the field by section and key and hands it to a generic lambda, in which Position
 * and Write branch on the field's type at compile time. The two mirror each other and share one
 * numbering with Configure and Shown: a position is the number itself, an index into stops, or an
 * index into the choices counted from firstOffered. A change to that numbering has to be made in
 * all four.
 */
#include "ui/SettingRow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <vector>

#include "platform/settings/UserSettings.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Texts.h"

namespace {

// A string setting stores the choice's name, an enum its index, so an enum's values must run in
// the same order as choices.
template <class T>
constexpr bool kIsChoice = std::is_same_v<T, std::string> || std::is_enum_v<T>;

// The index of `name` among `choices`, or -1.
int IndexOf(std::span<const std::string_view> choices, std::string_view name) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

std::string SettingRow::Name() const {
    return sectionName + "." + std::string(description.key);
}

// fn is instantiated for the type of every field visited, not just the matching one, so it must
// compile for them all. If no field matches it is not called: Position then returns 0 and Write
// changes nothing.
template <class Fn>
void SettingRow::WithValue(engine::UserSettings& settings, Fn&& fn) const {
    settings.ForEachField(
        [&](std::string_view section, const engine::SettingField& field, auto& value) {
            if (section == sectionName && field.key == description.key) {
                fn(value);
            }
        });
}

// Choices before firstOffered are not on the slider. Four choices with firstOffered 1 give three
// positions, 0 to 2, and ChoiceAt(2) is index 3. The minimum of 1 keeps the upper bound of
// ChoiceAt's clamp from going below 0.
int SettingRow::Offered() const {
    return std::max(1, static_cast<int>(description.choices.size()) - description.firstOffered);
}

int SettingRow::ChoiceAt(float position) const {
    return description.firstOffered +
           std::clamp(static_cast<int>(std::lround(position)), 0, Offered() - 1);
}

void SettingRow::Configure(engine::Slider& slider) const {
    if (rowKind == Kind::Choice || !description.stops.empty()) {
        const int count =
            rowKind == Kind::Choice ? Offered() : static_cast<int>(description.stops.size());
        // The slider runs over indices here, so five stops give the range 0 to 4 whatever their
        // values are.
        slider.minValue = 0.0f;
        slider.maxValue = static_cast<float>(count - 1);
        slider.step = 1.0f;
        return;
    }
    slider.minValue = description.low;
    slider.maxValue = description.high;
    slider.step = rowKind == Kind::Whole ? 1.0f : description.step;
}

float SettingRow::Position(engine::UserSettings& settings, engine::Engine& engine) const {
    float position = 0.0f;
    WithValue(settings, [&](auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
            position = value ? 1.0f : 0.0f;
        } else if constexpr (std::is_same_v<T, int>) {
            if (description.stops.empty()) {
                position = static_cast<float>(value);
                return;
            }
            // The stop nearest the value (a file may hold any value in range).
            int best = 0;
            // With stops 30, 60 and 144, a value of 100 is 70, 40 and 44 away, so the position is
            // 1. The strict comparison keeps the earlier stop on a tie.
            for (int i = 0; i < static_cast<int>(description.stops.size()); ++i) {
                const int stop = description.stops[static_cast<std::size_t>(i)];
                if (std::abs(stop - value) <
                    std::abs(description.stops[static_cast<std::size_t>(best)] - value)) {
                    best = i;
                }
            }
            position = static_cast<float>(best);
        } else if constexpr (std::is_same_v<T, float>) {
            position = value;
        } else if constexpr (std::is_same_v<T, std::optional<float>>) {
            // An empty optional has no number of its own, so the row stands at the followed value,
            // or at the low end when there is nothing to follow.
            position = value                            ? *value
                       : description.follows != nullptr ? description.follows(engine).number
                                                        : description.low;
        } else if constexpr (kIsChoice<T>) {
            int index = -1;
            if constexpr (std::is_enum_v<T>) {
                index = static_cast<int>(value);
            } else {
                index = IndexOf(description.choices, value);
            }
            // An index below firstOffered is either an unoffered choice or an unknown name (-1).
            // With firstOffered 1, a stored index 0 whose followed name is at index 2 gives
            // position 1.
            if (index < description.firstOffered && description.follows != nullptr) {
                index = IndexOf(description.choices, description.follows(engine).name);
            }
            // Without a followed name, or with one not in the list, the row falls back to the
            // first offered choice.
            position = static_cast<float>(std::max(0, index - description.firstOffered));
        }
    });
    return position;
}

void SettingRow::Write(float position, engine::UserSettings& settings,
                       engine::Engine& engine) const {
    WithValue(settings, [&](auto& value) {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, bool>) {
            value = position > 0.5f;
        } else if constexpr (std::is_same_v<T, int>) {
            const int stops = static_cast<int>(description.stops.size());
            value = stops == 0 ? static_cast<int>(std::lround(position))
                               : description.stops[static_cast<std::size_t>(std::clamp(
                                     static_cast<int>(std::lround(position)), 0, stops - 1))];
        } else if constexpr (std::is_same_v<T, float>) {
            value = position;
        } else if constexpr (std::is_same_v<T, std::optional<float>>) {
            const float now = value                            ? *value
                              : description.follows != nullptr ? description.follows(engine).number
                                                               : description.low;
            // Writing back an unmoved slider must not fill an empty optional, which would stop it
            // following the system; the tolerance absorbs float rounding.
            if (std::abs(position - now) > 1e-4f) {
                value = position;
            }
        } else if constexpr (kIsChoice<T>) {
            const int chosen = ChoiceAt(position);
            const std::string_view name = description.choices[static_cast<std::size_t>(chosen)];
            int index = -1;
            if constexpr (std::is_enum_v<T>) {
                index = static_cast<int>(value);
            } else {
                index = IndexOf(description.choices, value);
            }
            // Left to follow the system until the player picks another choice than it gives.
            if (index < description.firstOffered && description.follows != nullptr &&
                description.follows(engine).name == name) {
                return;
            }
            if constexpr (std::is_enum_v<T>) {
                // chosen already includes firstOffered, so it is the enum's own value and not the
                // slider position.
                value = static_cast<T>(chosen);
            } else {
                value = std::string(name);
            }
        }
    });
}

std::string SettingRow::Shown(float position, engine::Texts& texts) const {
    if (rowKind == Kind::Toggle) {
        return {};
    }
    if (rowKind == Kind::Choice) {
        const std::string_view name =
            description.choices.empty()
                ? std::string_view{}
                : description.choices[static_cast<std::size_t>(ChoiceAt(position))];
        // The text's key is the choiceLabels prefix joined to the choice's name, so each offered
        // choice needs an entry under that key.
        return texts.Get(std::string(description.choiceLabels) + std::string(name));
    }
    switch (description.shown) {
        case engine::SettingShown::Percent:
            return std::to_string(static_cast<int>(std::lround(position * 100.0f))) + "%";
        case engine::SettingShown::Times: {
            char text[16];
            std::snprintf(text, sizeof text, "%.2f\u00d7", static_cast<double>(position));
            return text;
        }
        case engine::SettingShown::NumberOrOff: {
            const int stops = static_cast<int>(description.stops.size());
            const int index = static_cast<int>(std::lround(position));
            // Without stops the position is the number itself. With stops 0, 30 and 60, position 2
            // shows "60" and position 0 shows the "off" text.
            const int number =
                stops == 0
                    ? index
                    : description.stops[static_cast<std::size_t>(std::clamp(index, 0, stops - 1))];
            return number == 0 ? texts.Get("settings.off") : std::to_string(number);
        }
    }
    return {};
}
