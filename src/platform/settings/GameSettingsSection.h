#pragma once
// A section of the settings file the game registers for its own choices
// (Settings::RegisterGameSetting): fields described like the engine's (on/off, whole numbers,
// numbers in a range, one of a list of names), read, checked and written with the engine's
// sections. It may share its name with one of the engine's sections ("ui"); each then reads
// and writes only its own keys of that JSON object.

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/SettingField.h"

namespace engine {

using GameSettingValue = std::variant<bool, int, float, std::string>;

struct GameSetting {
    SettingField field;  // its description: static text, so copies share it
    GameSettingValue value;

    // Settings compare by their values; the description of a key is the same everywhere.
    bool operator==(const GameSetting& other) const {
        return field.key == other.field.key && value == other.value;
    }
};

struct GameSettingsSection {
    std::string name;  // the section's name in the file
    std::vector<GameSetting> settings;

    bool operator==(const GameSettingsSection&) const = default;

    // The setting of that key; nullptr when the section has none.
    const GameSetting* Find(std::string_view key) const {
        for (const GameSetting& setting : settings) {
            if (setting.field.key == key) {
                return &setting;
            }
        }
        return nullptr;
    }
    GameSetting* Find(std::string_view key) {
        return const_cast<GameSetting*>(std::as_const(*this).Find(key));
    }

    template <class Fields>
    void Visit(Fields& f) {
        for (GameSetting& setting : settings) {
            std::visit([&](auto& value) { f(setting.field, value); }, setting.value);
        }
    }
};

}  // namespace engine
