/*
 * Owns the SDL window and its OpenGL context from opening to teardown and reports their state to
 * the engine once per frame. Open starts the video subsystem, creates the window and then the
 * context, and undoes the earlier steps when a later one fails. PollEvents acts on the window's
 * own events, passes each event on to WindowEvents, then hands focus to the engine and the size to
 * Screen. The stored settings follow changes of windowed size, mode and vsync, so CurrentSettings
 * can report them.
 */
#include "platform/render/Window.h"

#include <SDL.h>
#include "platform/render/GlDialect.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/BrowserCanvas.h"
#include "platform/render/Screen.h"
#include "platform/render/WindowEvents.h"

namespace engine {
namespace {

constexpr const char* kUseHeadless =
    "run with --headless, or start the game where a display is available (DISPLAY / "
    "WAYLAND_DISPLAY, or xvfb-run)";

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, const std::string& title) {
    if (!BrowserCanvas::kActive && SDL_getenv("DISPLAY") == nullptr &&
        SDL_getenv("WAYLAND_DISPLAY") == nullptr && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        // Probing for a display here only adds the platform libraries' own complaints.
        throw WindowError(std::string("nightfall: no display to open a window on (neither "
                                      "DISPLAY nor WAYLAND_DISPLAY is set); ") +
                          kUseHeadless);
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw WindowError(std::string("nightfall: no display to open a window on (") +
                          SDL_GetError() + "); " + kUseHeadless);
    }
    // Without a display SDL falls back to drivers that draw nowhere; a window nobody can see
    // would run at full speed until killed. They count only when asked for by name.
    const std::string driver =
        SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // One of these drivers is accepted only when SDL_VIDEODRIVER names exactly the driver in use.
    // No Window exists yet to clean up, so the subsystem is shut down here before throwing.
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("nightfall: no display to open a window on (only SDL's " + driver +
                          " video driver is available); " + kUseHeadless);
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    if (BrowserCanvas::kActive) {
        // WebGL 2.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    std::unique_ptr<Window> w(new Window());
    w->settings = settings;
    w->isFullscreen = settings.fullscreen;
    // No high-DPI backing store: window and drawable sizes stay equal, so pointer positions
    // (window units) map straight onto the picture.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    // In the browser the canvas's size is the page's, not the player's last window.
    int width = settings.width;
    int height = settings.height;
    BrowserCanvas::WantedSize(width, height);
    w->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width, height, flags);
    if (w->window == nullptr) {
        // The error text is copied before the shutdown call, which could replace it. The
        // destructor does nothing for a null window, so the subsystem is closed here.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("nightfall: cannot open a window (" + error + "); " + kUseHeadless);
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (w->context == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(w->window);
        // Cleared so that the destructor, run as the exception unwinds w, does not destroy the
        // window and quit the subsystem a second time.
        w->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("nightfall: no OpenGL 3.3 context (" + error + "); " + kUseHeadless);
    }
    // The swap interval and the glGetString calls below both act on the current context.
    SDL_GL_MakeCurrent(w->window, w->context);
    w->SetVsync(settings.vsync);
    Log::Info(std::string("Window ") + std::to_string(w->drawableWidth()) + "x" +
              std::to_string(w->drawableHeight()) + ", OpenGL " +
              reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " (" +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + ")");
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for. The subsystem is quit only when a window
    // was held, matching the single start in Open.
    if (context != nullptr) {
        SDL_GL_DeleteContext(context);
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::PollEvents(WindowEvents& events, Screen& screen) {
    if (int w = 0, h = 0; BrowserCanvas::WantedSize(w, h)) {
        int now = 0;
        int nowHeight = 0;
        SDL_GetWindowSize(window, &now, &nowHeight);
        if (w != now || h != nowHeight) {
            SDL_SetWindowSize(window, w, h);
        }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                closing = true;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    closing = true;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    hasFocus = false;
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    hasFocus = true;
                } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    NoteWindowedSize();
                }
                break;
            case SDL_KEYDOWN: {
                const SDL_Keycode key = event.key.keysym.sym;
                const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
                // Key repeats are ignored, otherwise holding F11 would keep flipping the mode.
                if (event.key.repeat == 0 &&
                    (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)))) {
                    ToggleFullscreen();
                }
                break;
            }
            default:
                break;
        }
        // Runs after the window's own handling and ignores the result, so a listener that consumes
        // the key cannot stop the toggle above.
        events.Dispatch(event);
    }
    // Set from the state left once the queue is empty, so losing and regaining focus within one
    // call leaves no pause.
    events.engine().SetPauseReason("focus", pauseOnFocusLoss && !hasFocus);
    screen.SetHasWindow(true);
    screen.SetWindowSize(drawableWidth(), drawableHeight(), isFullscreen);
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

void Window::SetFullscreen(bool value) {
    if (value == isFullscreen) {
        return;
    }
    // On failure the flag and the settings stay as they were, so they keep describing the mode the
    // window is really in.
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("Cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    isFullscreen = value;
    settings.fullscreen = value;
    if (!value) {
        // These still hold the last windowed size, because NoteWindowedSize ignores sizes reported
        // while fullscreen.
        SDL_SetWindowSize(window, settings.width, settings.height);
    }
}

void Window::SetVsync(bool value) {
    settings.vsync = value;
    // A failure is logged only when vsync was wanted; the setting keeps the requested value either
    // way.
    if (SDL_GL_SetSwapInterval(value ? 1 : 0) != 0 && value) {
        Log::Info(std::string("Vsync is not available: ") + SDL_GetError());
    }
}

float Window::DisplayUiScale(float low, float high) const {
    if (BrowserCanvas::kActive) {
        return std::clamp(BrowserCanvas::PixelRatio(), low, high);
    }
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0.0f) {
        return 1.0f;
    }
    // 96 DPI counts as scale 1, so a 144 DPI display gives 1.5 before clamping.
    return std::clamp(dpi / 96.0f, low, high);
}

int Window::drawableWidth() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return h;
}

void Window::NoteWindowedSize() {
    const Uint32 flags = SDL_GetWindowFlags(window);
    // Fullscreen and maximized sizes are not the player's windowed size; storing them would lose
    // the size SetFullscreen goes back to.
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED)) !=
        0) {
        return;
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // 64 is the lowest width and height the settings file accepts, so for anything smaller the
    // previous size is kept.
    if (w >= 64 && h >= 64) {
        settings.width = w;
        settings.height = h;
    }
}

}  // namespace engine
