#pragma once
// The player's window settings, the "window" section of the settings file (see
// platform/settings/UserSettings.h), so the window opens as it was left.

namespace engine {

struct WindowSettings {
    int width = 1280;  // last windowed size, pixels, 64 to 16384
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int maxFps = 0;  // frame-rate cap, 0 to 1000; 0 means none beyond vsync
    bool pauseOnFocusLoss = true;

    bool operator==(const WindowSettings&) const = default;

    // Lists the fields for the settings file's reader and writer.
    template <class Fields>
    void Visit(Fields& f) {
        f.Int("width", width, 64, 16384);
        f.Int("height", height, 64, 16384);
        f.Bool("fullscreen", fullscreen);
        f.Bool("vsync", vsync);
        f.Int("maxFps", maxFps, 0, 1000);
        f.Bool("pauseOnFocusLoss", pauseOnFocusLoss);
    }
};

}  // namespace engine
