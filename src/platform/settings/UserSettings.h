#pragma once
// The player's settings file (settings.json in the per-user config folder): one JSON object
// with the sections "window", "audio", "controls", "ui" and "graphics", and the sections the
// game registers ("game", its keys of "ui"). Every section is read and written through its
// field descriptions (Visit, see SettingField), so all of them share one reader, one writer
// and one atomic save. Sections and keys the game does not know are kept on save, as far as
// they nest less than 16 levels deep and keep the file under 256 KiB.

#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/render/WindowSettings.h"
#include "platform/settings/AudioSettings.h"
#include "platform/settings/ControlSettings.h"
#include "platform/settings/GameSettingsSection.h"
#include "platform/settings/GraphicsSettings.h"
#include "platform/settings/UiSettings.h"

namespace engine {

struct UserSettings {
    WindowSettings window;
    AudioSettings audio;
    ControlSettings controls;
    UiSettings ui;
    GraphicsSettings graphics;
    // The game's own sections, as it registered them (Settings::RegisterGameSetting).
    std::vector<GameSettingsSection> gameSections;

    bool operator==(const UserSettings&) const = default;

    // Defaults when the file is missing (silently) or unreadable, truncated or not an object
    // (one error line naming the file). A bad value (wrong kind, out of range, unknown key
    // name) gives that field's default and one error line naming the file and the key,
    // "settings.json: controls.keys.Fire: ...", one line per bad key.
    // `defaults` carries the game's registered sections, whose keys the file then fills.
    static UserSettings Load(const std::filesystem::path& file, UserSettings defaults = {});
    // Writes atomically: a temporary file beside it, then a rename, so a crash never leaves a
    // half-written file; through a symbolic link, to the file it names. A file that cannot be
    // read is kept aside first (AtomicFile::MoveAside, one line). False (with one error line)
    // when it cannot be written.
    bool Save(const std::filesystem::path& file) const;

    // The game's setting `key` of section `section`; `fallback` when no game section holds
    // one of that type. T is bool, int, float or std::string.
    template <class T>
    T GameValue(std::string_view section, std::string_view key, T fallback) const {
        const GameSetting* setting = FindGame(section, key);
        const T* value = setting != nullptr ? std::get_if<T>(&setting->value) : nullptr;
        return value != nullptr ? *value : fallback;
    }
    // Sets that setting; false (nothing changes) when no game section holds one of that type.
    template <class T>
    bool SetGameValue(std::string_view section, std::string_view key, T value) {
        GameSetting* setting = const_cast<GameSetting*>(FindGame(section, key));
        if (setting == nullptr || !std::holds_alternative<T>(setting->value)) {
            return false;
        }
        setting->value = std::move(value);
        return true;
    }
    // The game's setting of that section and key; nullptr when it registered none.
    const GameSetting* FindGame(std::string_view section, std::string_view key) const;

    // Calls `fn(name, section)` for every section, the engine's first, in the file's order.
    template <class Self, class Fn>
    static void ForEachSection(Self& settings, Fn&& fn) {
        fn("window", settings.window);
        fn("audio", settings.audio);
        fn("controls", settings.controls);
        fn("ui", settings.ui);
        fn("graphics", settings.graphics);
        for (auto& section : settings.gameSections) {
            fn(section.name.c_str(), section);
        }
    }
    // Calls `fn(section, description, value)` for every field of every section.
    template <class Fn>
    void ForEachField(Fn&& fn) {
        ForEachSection(*this, [&](const char* name, auto& section) {
            FieldCall<Fn> call{name, fn};
            section.Visit(call);
        });
    }

  private:
    template <class Fn>
    struct FieldCall {
        std::string_view section;
        Fn& fn;
        template <class T>
        void operator()(const SettingField& field, T& value) {
            fn(section, field, value);
        }
    };
};

}  // namespace engine
