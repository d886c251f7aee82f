#pragma once
// The window's event stream and shared window state for the platform modules (input, ui):
// every SDL event the window polls goes to the listeners, in ascending `order`, until one
// returns true (consumed). Also names the native window and GL context (nullptr headless).
// Pausing is the engine's (Engine::SetPauseReason).
// Platform-only: game headers never include this (it names SDL types).

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class WindowEvents : public EngineExtension {
  public:
    // Returns true when it consumed the event (later listeners do not see it).
    using Listener = std::function<bool(const SDL_Event& event)>;

    explicit WindowEvents(Engine& engine);

    // The engine's event hub, created on first use (it exists headless too, and then never
    // delivers an event).
    static WindowEvents& Of(Engine& engine) { return engine.Extension<WindowEvents>(); }

    // Listeners with a lower `order` see events first (UI uses a negative order to take a
    // click before the sticks); equal orders run in the order they were added. Returns an id
    // for RemoveListener. Adding or removing from inside a listener is allowed.
    int AddListener(Listener listener, int order = 0);
    void RemoveListener(int id);
    // Called by the window for each polled event; returns true when a listener consumed it.
    bool Dispatch(const SDL_Event& event);

    // The open window and its GL context (an SDL_GLContext); both nullptr when headless.
    SDL_Window* nativeWindow() const { return window; }
    void* glContext() const { return context; }
    bool HasWindow() const { return window != nullptr; }
    void AttachWindow(SDL_Window* nativeWindow, void* glContext);
    void DetachWindow() { AttachWindow(nullptr, nullptr); }

    Engine& engine() const { return owner; }

  private:
    struct Entry {
        int id;
        int order;
        Listener listener;
    };
    std::vector<Entry> listeners;
    int nextId = 1;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    Engine& owner;
};

}  // namespace engine
