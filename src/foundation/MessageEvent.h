#pragma once
// A notification callback. The payload is the poster's record, valid only during the call, or
// nullptr for a post without one.

#include <functional>

#include "foundation/MessageObject.h"

namespace Quorvel {

using MessageEvent = std::function<void(const MessageObject* data)>;

}  // namespace Quorvel
