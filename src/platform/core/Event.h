#pragma once
// Typed multicast callback list. Subscribers are objects; a raise calls every live
// subscriber in subscription order over a snapshot, so handlers may subscribe or
// unsubscribe while it runs. Raising with no subscriber does nothing.

#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

template <class... Args>
class Event {
  public:
    // Appends a subscription of `subscriber`'s member `handler`.
    template <class T>
    void Subscribe(T& subscriber, void (T::*handler)(Args...)) {
        Entry entry;
        entry.subscriber = Ref<Object>(static_cast<Object*>(&subscriber));
        entry.key = &subscriber;
        static_assert(sizeof(handler) <= sizeof(entry.handlerBytes));
        std::memcpy(entry.handlerBytes, &handler, sizeof(handler));
        entry.handlerSize = sizeof(handler);
        T* target = &subscriber;
        entry.call = [target, handler](Args... args) { (target->*handler)(args...); };
        entries.push_back(std::move(entry));
    }
    // Appends a subscription of a free callback owned by `owner` (skipped once it is gone).
    void Subscribe(Object& owner, std::function<void(Args...)> callback) {
        Entry entry;
        entry.subscriber = Ref<Object>(&owner);
        entry.key = &owner;
        entry.call = std::move(callback);
        entries.push_back(std::move(entry));
    }
    // Removes one subscription of that subscriber and handler, the earliest.
    template <class T>
    void Unsubscribe(T& subscriber, void (T::*handler)(Args...)) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->key == &subscriber && it->handlerSize == sizeof(handler) &&
                std::memcmp(it->handlerBytes, &handler, sizeof(handler)) == 0) {
                entries.erase(it);
                return;
            }
        }
    }
    // Removes every subscription of `subscriber`.
    void UnsubscribeAll(const void* subscriber) {
        std::erase_if(entries, [subscriber](const Entry& e) { return e.key == subscriber; });
    }

    void Raise(Args... args) {
        if (entries.empty()) {
            return;
        }
        const std::vector<Entry> snapshot = entries;
        for (const Entry& entry : snapshot) {
            if (entry.subscriber) {
                entry.call(args...);
            }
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
        std::function<void(Args...)> call;
    };
    std::vector<Entry> entries;
};

}  // namespace engine
