#pragma once
// The player's settings file (settings.json in the per-user config folder): one JSON object
// with the sections "window", "audio", "controls", "ui" and "graphics". Every section is read and
// written through its struct's field list (Visit), so all of them share one reader, one
// writer and one atomic save. Sections and keys the game does not know are kept on save, as
// far as they nest less than 16 levels deep and keep the file under 256 KiB.

#include <filesystem>

#include "platform/render/WindowSettings.h"
#include "platform/settings/AudioSettings.h"
#include "platform/settings/ControlSettings.h"
#include "platform/settings/GraphicsSettings.h"
#include "platform/settings/UiSettings.h"

namespace engine {

struct UserSettings {
    WindowSettings window;
    AudioSettings audio;
    ControlSettings controls;
    UiSettings ui;
    GraphicsSettings graphics;

    bool operator==(const UserSettings&) const = default;

    // Defaults when the file is missing (silently) or unreadable, truncated or not an object
    // (one error line naming the file). A bad value (wrong kind, out of range, unknown key
    // name) gives that field's default and one error line naming the file and the key,
    // "settings.json: controls.keys.Fire: ...", one line per bad key.
    static UserSettings Load(const std::filesystem::path& file);
    // Writes atomically: a temporary file beside it, then a rename, so a crash never leaves a
    // half-written file; through a symbolic link, to the file it names. A file that cannot be
    // read is kept aside first (AtomicFile::MoveAside, one line). False (with one error line)
    // when it cannot be written.
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace engine
