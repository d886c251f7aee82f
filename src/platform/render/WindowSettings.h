#pragma once
// The player's window settings, kept in the "window" section of the settings file
// (settings.json in the per-user config folder) so the window opens as it was left. Other
// sections of the file are preserved when saving.

#include <filesystem>

namespace engine {

struct WindowSettings {
    int width = 1280;  // last windowed size, pixels
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int maxFps = 0;  // frame-rate cap; 0 means none beyond vsync
    bool pauseOnFocusLoss = true;

    bool operator==(const WindowSettings&) const = default;

    // Defaults when the file is missing (silently) or unreadable, truncated or malformed
    // (with one error line naming the file). Out-of-range values fall back one by one.
    static WindowSettings Load(const std::filesystem::path& file);
    // Writes atomically: a temporary file beside it, then a rename, so a crash never leaves a
    // half-written file. False (with one error line) when it cannot be written.
    bool Save(const std::filesystem::path& file) const;
};

}  // namespace engine
