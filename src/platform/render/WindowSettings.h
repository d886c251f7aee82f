#pragma once
// The player's window settings, the "window" section of the settings file (see
// platform/settings/UserSettings.h), so the window opens as it was left.

#include "platform/core/SettingField.h"

namespace engine {

struct WindowSettings {
    int width = 1280;  // last windowed size, pixels, 64 to 16384
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int maxFps = 0;  // frame-rate cap, 0 to 1000; 0 means none beyond vsync
    bool pauseOnFocusLoss = true;

    bool operator==(const WindowSettings&) const = default;

    // The frame caps the settings screen offers; 0 is none.
    static constexpr int kFrameCaps[] = {0, 30, 60, 90, 120, 144, 240};

    template <class Fields>
    void Visit(Fields& f) {
        f({.key = "width",
           .low = 64,
           .high = 16384,
           .about = "the last windowed width, pixels, written back when the window closes"},
          width);
        f({.key = "height", .low = 64, .high = 16384, .about = "the last windowed height, pixels"},
          height);
        f({.key = "fullscreen",
           .about = "the window covers the screen; written back when the window closes",
           .label = "settings.fullscreen",
           .group = "settings.display",
           .order = 30},
          fullscreen);
        f({.key = "vsync",
           .about = "frames wait for the display",
           .label = "settings.vsync",
           .group = "settings.display",
           .order = 31},
          vsync);
        f({.key = "maxFps",
           .low = 0,
           .high = 1000,
           .about = "frame-rate cap; 0 means none beyond vsync",
           .label = "settings.frame_cap",
           .group = "settings.display",
           .order = 32,
           .shown = SettingShown::NumberOrOff,
           .stops = kFrameCaps},
          maxFps);
        f({.key = "pauseOnFocusLoss", .about = "the game pauses when the window loses focus"},
          pauseOnFocusLoss);
    }
};

}  // namespace engine
