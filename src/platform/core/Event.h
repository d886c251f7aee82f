#pragma once
// Typed multicast callback list. Subscribers are objects; a raise calls every live
// subscriber in subscription order over a snapshot, so handlers may subscribe or
// unsubscribe while it runs (a subscription removed during a raise is still called by it,
// one added is not). Raising with no subscriber does nothing. Raising allocates nothing with
// one subscriber, and with more once the event has been raised at that nesting depth; member
// handlers are called without a std::function.

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

template <class... Args>
class Event {
  public:
    Event() = default;
    Event(const Event&) {}
    Event(Event&&) = default;
    Event& operator=(Event&&) = default;
    // A copy holds no subscription: a component renewed from a blank one (the engine's reuse
    // of clones) starts with no subscribers, as a new one does. The lists keep their room.
    Event& operator=(const Event& /*other*/) {
        for (auto& entry : entries) {
            Retire(entry);
        }
        entries.clear();
        return *this;
    }
    // Appends a subscription of `subscriber`'s member `handler`.
    template <class T>
    void Subscribe(T& subscriber, void (T::*handler)(Args...)) {
        auto entry = std::make_unique<Entry>();
        entry->subscriber = Ref<Object>(static_cast<Object*>(&subscriber));
        entry->key = &subscriber;
        static_assert(sizeof(handler) <= sizeof(entry->handlerBytes));
        std::memcpy(entry->handlerBytes, &handler, sizeof(handler));
        entry->handlerSize = sizeof(handler);
        entry->member = &CallMember<T>;
        entries.push_back(std::move(entry));
    }
    // Appends a subscription of a free callback owned by `owner` (skipped once it is gone).
    void Subscribe(Object& owner, std::function<void(Args...)> callback) {
        auto entry = std::make_unique<Entry>();
        entry->subscriber = Ref<Object>(&owner);
        entry->key = &owner;
        entry->call = std::move(callback);
        entries.push_back(std::move(entry));
    }
    // Removes one subscription of that subscriber and handler, the earliest.
    template <class T>
    void Unsubscribe(T& subscriber, void (T::*handler)(Args...)) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const Entry& e = **it;
            if (e.key == &subscriber && e.handlerSize == sizeof(handler) &&
                std::memcmp(e.handlerBytes, &handler, sizeof(handler)) == 0) {
                Retire(*it);
                entries.erase(it);
                return;
            }
        }
    }
    // Removes every subscription of `subscriber`.
    void UnsubscribeAll(const void* subscriber) {
        std::erase_if(entries, [this, subscriber](std::unique_ptr<Entry>& e) {
            if (e->key != subscriber) {
                return false;
            }
            Retire(e);
            return true;
        });
    }

    void Raise(Args... args) {
        if (entries.empty()) {
            return;
        }
        // Entries removed during the raise are kept alive in `retired` until the outermost
        // raise ends.
        struct Depth {
            Event& event;
            explicit Depth(Event& e) : event(e) { ++event.depth; }
            ~Depth() {
                if (--event.depth == 0) {
                    event.retired.clear();
                }
            }
        };
        if (entries.size() == 1) {
            // One subscriber (a pooled object's pool): nothing to snapshot.
            const Entry& only = *entries.front();
            Depth guard(*this);
            Call(only, args...);
            return;
        }
        // The snapshot lists the entries, so handlers may change the list meanwhile.
        const std::size_t level = depth;
        if (snapshots.size() <= level) {
            snapshots.emplace_back();
        }
        snapshots[level].clear();
        for (const auto& e : entries) {
            snapshots[level].push_back(e.get());
        }
        Depth guard(*this);
        const std::size_t count = snapshots[level].size();
        for (std::size_t i = 0; i < count; ++i) {
            Call(*snapshots[level][i], args...);
        }
    }

    bool HasSubscribers() const { return !entries.empty(); }
    std::size_t SubscriberCount() const { return entries.size(); }

  private:
    struct Entry {
        Ref<Object> subscriber;
        const void* key = nullptr;
        unsigned char handlerBytes[32] = {};
        std::size_t handlerSize = 0;
        void (*member)(const Entry&, Args...) = nullptr;  // member handlers
        std::function<void(Args...)> call;                // free callbacks
    };

    static void Call(const Entry& entry, Args... args) {
        if (!entry.subscriber) {
            return;
        }
        if (entry.member != nullptr) {
            entry.member(entry, args...);
        } else {
            entry.call(args...);
        }
    }
    template <class T>
    static void CallMember(const Entry& entry, Args... args) {
        void (T::*handler)(Args...);
        std::memcpy(&handler, entry.handlerBytes, sizeof(handler));
        (static_cast<T*>(const_cast<void*>(entry.key))->*handler)(args...);
    }
    // A raise in progress may still hold the entry.
    void Retire(std::unique_ptr<Entry>& entry) {
        if (depth > 0) {
            retired.push_back(std::move(entry));
        }
    }

    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::unique_ptr<Entry>> retired;
    std::vector<std::vector<const Entry*>> snapshots;  // one per nesting depth, reused
    std::size_t depth = 0;
};

}  // namespace engine
