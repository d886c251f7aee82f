/*
 * Keeps one list of subscriptions and delivers posts to it. Both post variants end in Deliver,
 * which emits a trace record when tracing is on, then copies the list and calls the matching
 * callbacks. The list holds shared pointers, so that copy duplicates no callback.
 */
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
    // The copy keeps every record (and its callback) alive for the whole walk, whatever the
    // callbacks add or remove meanwhile.
    const std::vector<std::shared_ptr<const MessageObserver>> snapshot = observers();
    for (const std::shared_ptr<const MessageObserver>& observer : snapshot) {
        // A subscription without a name matches no post.
        if (observer->msgType.empty() || observer->msgType != msgType || !observer->target) {
            continue;
        }
        // The target is tested afresh for each record, so a subscriber destroyed by an earlier
        // callback of this post is skipped although the copy still holds its record.
        observer->targetEvent(data);
    }
}

}  // namespace Quorvel
