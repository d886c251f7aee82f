#pragma once
// The player's settings file (settings.json in the per-user config folder): one JSON object
// with the sections "window", "audio", "controls", "ui", "graphics" and "game", and the
// sections the game registers. Every section is read and written through its struct's field list
// (Visit), so all of them share one reader, one writer and one atomic save. Sections and keys
// the game does not know are kept on save, as far as they nest less than 16 levels deep and
// keep the file under 256 KiB.

#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/render/WindowSettings.h"
#include "platform/settings/AudioSettings.h"
#include "platform/settings/ControlSettings.h"
#include "platform/settings/GameSettings.h"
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
    GameSettings game;
    // The game's own sections, as it registered them (Settings::RegisterGameSection).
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

    // The game's flag `key` of section `section`; `fallback` when no game section holds it.
    bool GameFlag(std::string_view section, std::string_view key, bool fallback) const;
    // Sets that flag; false (nothing changes) when no game section holds it.
    bool SetGameFlag(std::string_view section, std::string_view key, bool value);
};

}  // namespace engine
