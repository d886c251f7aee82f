#pragma once
// The process-wide publish/subscribe hub. A post calls, synchronously and in subscription order,
// every callback subscribed under exactly that name. Delivery walks a copy of the subscriptions
// taken when the post starts: one added during it is called from the next post on, one removed
// during it is still called by this post. A subscriber destroyed without unsubscribing is never
// called again. A callback's exception ends the delivery and reaches the poster.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "foundation/MessageEvent.h"
#include "foundation/MessageObject.h"
#include "foundation/MessageObserver.h"
#include "platform/core/Object.h"

namespace Quorvel {

class MessageCenter {
  public:
    MessageCenter() = delete;

    // No duplicate check: the same subscription twice runs twice per post.
    static void AddMessageObserver(const engine::Object& target, std::string_view msgType,
                                   MessageEvent msgEvent);
    static void RemoveAllObservers(const engine::Object& target);
    static void PostMessage(std::string_view msgType);
    static void PostMessageWithData(std::string_view msgType, const MessageObject& data);
    // Subscriptions held, whether or not their subscriber still lives.
    static std::size_t ObserverCount() { return observers().size(); }

  private:
    static void Deliver(std::string_view msgType, const MessageObject* data);
    // Subscription order; created empty on first use and kept for the process.
    static std::vector<std::shared_ptr<const MessageObserver>>& observers();
    // The subscriptions of the posts being delivered, innermost last; empty between posts, its
    // room kept so that a post allocates nothing once it has grown.
    static std::vector<std::shared_ptr<const MessageObserver>>& deliveries();
};

}  // namespace Quorvel
