#include "platform/input/PointerRouter.h"

#include <algorithm>

namespace engine {

int PointerRouter::AddHandler(Handler handler, int order) {
    const int id = nextId++;
    auto at = std::upper_bound(handlers.begin(), handlers.end(), order,
                               [](int o, const HandlerEntry& e) { return o < e.order; });
    handlers.insert(at, HandlerEntry{id, order, std::move(handler)});
    return id;
}

void PointerRouter::RemoveHandler(int id) {
    std::erase_if(handlers, [id](const HandlerEntry& e) { return e.id == id; });
    std::erase_if(owners, [id](const auto& entry) { return entry.second == id; });
}

void PointerRouter::BeginFrame() {
    for (const Pointer& p : pointers) {
        if (p.phase == PointerPhase::Ended) {
            owners.erase(p.id);
        }
    }
    std::erase_if(pointers, [](const Pointer& p) { return p.phase == PointerPhase::Ended; });
    for (Pointer& p : pointers) {
        p.phase = PointerPhase::Stationary;
        p.delta = Vec2(0.0f);
    }
}

const Pointer* PointerRouter::Find(int id) const {
    for (const Pointer& p : pointers) {
        if (p.id == id) {
            return &p;
        }
    }
    return nullptr;
}

void PointerRouter::Began(int id, Vec2 position) {
    if (const Pointer* existing = Find(id)) {
        if (existing->phase != PointerPhase::Ended) {
            Moved(id, position);
            return;
        }
        owners.erase(id);
        std::erase_if(pointers, [id](const Pointer& p) { return p.id == id; });
    }
    pointers.push_back(Pointer{id, position, Vec2(0.0f), PointerPhase::Began});
    const Pointer began = pointers.back();
    // A handler may add or remove handlers; one removed meanwhile is skipped.
    const std::vector<HandlerEntry> snapshot = handlers;
    for (const HandlerEntry& entry : snapshot) {
        const bool stillThere =
            std::any_of(handlers.begin(), handlers.end(),
                        [&](const HandlerEntry& e) { return e.id == entry.id; });
        if (stillThere && entry.handler(began)) {
            owners[id] = entry.id;
            return;
        }
    }
}

Pointer* PointerRouter::MoveDown(int id, Vec2 position) {
    auto it = std::find_if(pointers.begin(), pointers.end(),
                           [id](const Pointer& p) { return p.id == id; });
    if (it == pointers.end() || it->phase == PointerPhase::Ended) {
        return nullptr;
    }
    it->delta += position - it->position;
    it->position = position;
    return &*it;
}

void PointerRouter::Moved(int id, Vec2 position) {
    if (Pointer* p = MoveDown(id, position)) {
        if (p->phase != PointerPhase::Began) {
            p->phase = PointerPhase::Moved;
        }
        NotifyOwner(id);
    }
}

void PointerRouter::Ended(int id, Vec2 position) {
    if (Pointer* p = MoveDown(id, position)) {
        p->phase = PointerPhase::Ended;
        NotifyOwner(id);
    }
}

void PointerRouter::NotifyOwner(int pointerId) {
    auto owned = owners.find(pointerId);
    const Pointer* pointer = Find(pointerId);
    if (owned == owners.end() || pointer == nullptr) {
        return;
    }
    const Pointer copy = *pointer;
    for (const HandlerEntry& entry : handlers) {
        if (entry.id == owned->second) {
            const Handler handler = entry.handler;
            handler(copy);
            return;
        }
    }
}

}  // namespace engine
