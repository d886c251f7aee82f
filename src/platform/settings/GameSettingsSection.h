#pragma once
// A section of the settings file the game registers for its own choices
// (Settings::RegisterGameSection): on/off flags by key, read, checked and written with the
// engine's sections. It may share its name with one of the engine's sections ("ui"); each
// then reads and writes only its own keys of that JSON object.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct GameSettingFlag {
    std::string key;
    bool value = false;  // the default until the file or the player sets it

    bool operator==(const GameSettingFlag&) const = default;
};

struct GameSettingsSection {
    std::string name;  // the section's name in the file
    std::vector<GameSettingFlag> flags;

    bool operator==(const GameSettingsSection&) const = default;

    // The flag of that key; nullptr when the section has none.
    const GameSettingFlag* Find(std::string_view key) const {
        for (const GameSettingFlag& flag : flags) {
            if (flag.key == key) {
                return &flag;
            }
        }
        return nullptr;
    }
    GameSettingFlag* Find(std::string_view key) {
        return const_cast<GameSettingFlag*>(std::as_const(*this).Find(key));
    }

    template <class Fields>
    void Visit(Fields& f) {
        for (GameSettingFlag& flag : flags) {
            f.Bool(flag.key.c_str(), flag.value);
        }
    }
};

}  // namespace engine
