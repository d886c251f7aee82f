#include "platform/render/WindowEvents.h"

#include <algorithm>

namespace engine {

WindowEvents::WindowEvents(Engine& engine) : owner(engine) {}

int WindowEvents::AddListener(Listener listener, int order) {
    const int id = nextId++;
    // Keep the list sorted by order; equal orders stay in the order they were added.
    auto at = std::upper_bound(listeners.begin(), listeners.end(), order,
                               [](int o, const Entry& e) { return o < e.order; });
    listeners.insert(at, Entry{id, order, std::move(listener)});
    return id;
}

void WindowEvents::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Entry& e) { return e.id == id; });
}

bool WindowEvents::Dispatch(const SDL_Event& event) {
    // A listener may add or remove listeners: walk a snapshot of the ids.
    std::vector<int> ids;
    ids.reserve(listeners.size());
    for (const Entry& e : listeners) {
        ids.push_back(e.id);
    }
    for (int id : ids) {
        auto it = std::find_if(listeners.begin(), listeners.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == listeners.end()) {
            continue;
        }
        const Listener listener = it->listener;
        if (listener(event)) {
            return true;
        }
    }
    return false;
}

void WindowEvents::AttachWindow(SDL_Window* nativeWindow, void* glContext) {
    window = nativeWindow;
    context = glContext;
}

}  // namespace engine
