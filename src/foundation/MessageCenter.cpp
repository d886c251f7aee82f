#include "foundation/MessageCenter.h"

#include <string>
#include <utility>

#include "platform/core/Trace.h"

namespace Quorvel {

std::vector<std::shared_ptr<const MessageObserver>>& MessageCenter::observers() {
    // A function-local static is built on the first call, so subscribing works even during another
    // file's static initialisation.
    static std::vector<std::shared_ptr<const MessageObserver>> list;
    return list;
}

std::vector<std::shared_ptr<const MessageObserver>>& MessageCenter::deliveries() {
    // Room for a few nested posts' observers, so posting allocates nothing.
    static std::vector<std::shared_ptr<const MessageObserver>> stack = [] {
        std::vector<std::shared_ptr<const MessageObserver>> room;
        room.reserve(64);
        return room;
    }();
    return stack;
}

void MessageCenter::AddMessageObserver(const engine::Object& target, std::string_view msgType,
                                       MessageEvent msgEvent) {
    observers().push_back(
        std::make_shared<const MessageObserver>(target, std::string(msgType), std::move(msgEvent)));
}

void MessageCenter::RemoveAllObservers(const engine::Object& target) {
    std::erase_if(observers(), [&target](const std::shared_ptr<const MessageObserver>& observer) {
        // Compares addresses, so the target's subscriptions go whatever their name; a record whose
        // subscriber was destroyed reads empty and matches no target.
        return observer->target.Get() == &target;
    });
}

void MessageCenter::PostMessage(std::string_view msgType) {
    Deliver(msgType, nullptr);
}

void MessageCenter::PostMessageWithData(std::string_view msgType, const MessageObject& data) {
    Deliver(msgType, &data);
}

void MessageCenter::Deliver(std::string_view msgType, const MessageObject* data) {
    if (engine::Trace::Enabled()) {
        engine::TraceRecord record{"post"};
        record.Add("name", std::string(msgType));
        if (data != nullptr) {
            record.Add("nParameter", data->nParameter)
                .Add("nParameter2", data->nParameter2)
                .Add("fParameter", static_cast<double>(data->fParameter))
                .Add("fParameter2", static_cast<double>(data->fParameter2))
                .Add("bParameter", data->bParameter);
        }
        engine::Trace::Emit(record);
    }
    // The subscriptions under that name are copied onto the kept delivery stack, which keeps
    // every record (and its callback) alive for the whole walk whatever the callbacks add or
    // remove meanwhile; a post made by a callback stacks its own above. Walked by index, as a
    // nested post may move the stack.
    std::vector<std::shared_ptr<const MessageObserver>>& stack = deliveries();
    const std::size_t base = stack.size();
    struct Unwind {
        std::vector<std::shared_ptr<const MessageObserver>>& stack;
        std::size_t base;
        ~Unwind() { stack.resize(base); }
    } unwind{stack, base};
    for (const std::shared_ptr<const MessageObserver>& observer : observers()) {
        // A subscription without a name matches no post.
        if (!observer->msgType.empty() && observer->msgType == msgType) {
            stack.push_back(observer);
        }
    }
    const std::size_t end = stack.size();
    for (std::size_t i = base; i < end; ++i) {
        const MessageObserver& observer = *stack[i];
        if (observer.target) {
            observer.targetEvent(data);
        }
    }
}

}  // namespace Quorvel
