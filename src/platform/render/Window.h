#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, resizable, opened at the player's
// last size. F11 or Alt+Enter toggles fullscreen (desktop resolution) without a restart;
// vsync as set. Polls events once per frame (close, resize, focus) and passes every event on
// to the WindowEvents listeners. Platform-only (names SDL types).

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/render/WindowSettings.h"

struct SDL_Window;

namespace engine {

class WindowEvents;
class Screen;

// Opening failed; the message is one line telling the player what to do.
class WindowError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Window {
  public:
    // Throws WindowError when there is no display or no GL 3.3 context.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, const std::string& title);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles this frame's events, passes them to `events` and keeps `screen`'s window size
    // current. A lost focus sets the "focus" pause reason when pauseOnFocusLoss is on.
    void PollEvents(WindowEvents& events, Screen& screen);
    void Present();

    bool closeRequested() const { return closing; }
    bool focused() const { return hasFocus; }
    bool fullscreen() const { return isFullscreen; }
    void SetFullscreen(bool value);
    void ToggleFullscreen() { SetFullscreen(!isFullscreen); }
    void SetVsync(bool value);
    void SetMaxFps(int value) { settings.maxFps = value; }
    void SetPauseOnFocusLoss(bool value) { pauseOnFocusLoss = value; }

    // The UI scale the display suggests: its DPI over 96, clamped to [low, high]; 1 when
    // the display does not say.
    float DisplayUiScale(float low, float high) const;

    // Drawable size in pixels.
    int drawableWidth() const;
    int drawableHeight() const;

    SDL_Window* native() const { return window; }
    void* glContext() const { return context; }

    // The settings as they stand: the last windowed size, the current mode, vsync and cap.
    WindowSettings CurrentSettings() const { return settings; }

  private:
    Window() = default;
    void NoteWindowedSize();

    SDL_Window* window = nullptr;
    void* context = nullptr;
    WindowSettings settings;
    bool closing = false;
    bool hasFocus = true;
    bool isFullscreen = false;
    bool pauseOnFocusLoss = true;
};

}  // namespace engine
