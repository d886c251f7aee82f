#pragma once
// One row of the settings screen for one described setting (see engine::SettingField): the
// slider's range for it, the slider or toggle position its value stands at, that position
// written back into a copy of the settings, and the text the row shows for a position.
// Sliders run over numbers (low to high by the description's step), over an int's stops or
// over the offered choices (0, 1, ...); toggles are 0 (off) or 1 (on).

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/SettingField.h"

namespace engine {
class Engine;
class Slider;
class Texts;
struct UserSettings;
}  // namespace engine

class SettingRow {
  public:
    enum class Kind { Toggle, Whole, Number, OptionalNumber, Choice };

    SettingRow(std::string_view section, const engine::SettingField& field, Kind kind)
        : sectionName(section), description(field), rowKind(kind) {}

    // The kind of row a field of type T has; nullopt for a field no row can show (the key
    // bindings, which have rows of their own).
    template <class T>
    static constexpr std::optional<Kind> KindOf() {
        if constexpr (std::is_same_v<T, bool>) {
            return Kind::Toggle;
        } else if constexpr (std::is_same_v<T, int>) {
            return Kind::Whole;
        } else if constexpr (std::is_same_v<T, float>) {
            return Kind::Number;
        } else if constexpr (std::is_same_v<T, std::optional<float>>) {
            return Kind::OptionalNumber;
        } else if constexpr (std::is_same_v<T, std::string> || std::is_enum_v<T>) {
            return Kind::Choice;
        }
        return std::nullopt;
    }

    // "audio.masterVolume": the row object's name.
    std::string Name() const;
    const engine::SettingField& field() const { return description; }
    Kind kind() const { return rowKind; }
    // Enter steps a row of choices round to the next.
    bool Cycles() const { return rowKind == Kind::Choice; }

    // Gives the slider the row's range and step.
    void Configure(engine::Slider& slider) const;
    // Where the widget stands for the value `settings` hold.
    float Position(engine::UserSettings& settings, engine::Engine& engine) const;
    // Writes the widget's position into `settings`. A value that follows the system stays so
    // while the position is where the system puts it.
    void Write(float position, engine::UserSettings& settings, engine::Engine& engine) const;
    // What the row shows at `position` ("35%", "1.25×", "144", "Low").
    std::string Shown(float position, engine::Texts& texts) const;

  private:
    int Offered() const;
    int ChoiceAt(float position) const;
    template <class Fn>
    void WithValue(engine::UserSettings& settings, Fn&& fn) const;

    std::string sectionName;
    engine::SettingField description;
    Kind rowKind;
};
