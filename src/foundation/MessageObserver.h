#pragma once
// One subscription to the message center: the notification name, the subscriber and its
// callback. The fields are not changed after construction.

#include <string>
#include <utility>

#include "foundation/MessageEvent.h"
#include "platform/core/Object.h"

namespace Quorvel {

struct MessageObserver {
    MessageObserver(const engine::Object& subscriber, std::string name, MessageEvent callback)
        : msgType(std::move(name)), target(&subscriber), targetEvent(std::move(callback)) {}

    std::string msgType;
    // Identifies the subscriber's subscriptions on removal; reads empty once it is destroyed.
    engine::Ref<const engine::Object> target;
    MessageEvent targetEvent;
};

}  // namespace Quorvel
