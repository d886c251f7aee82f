/*
 * Gives each object a rising id, a place in the live count and the handle its Refs share.
 */
#include "platform/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
std::int64_t liveObjects = 0;
}  // namespace

Object::Object() : handle(std::make_shared<ObjectHandle>()), instanceId(nextInstanceId++) {
    handle->target = this;
    ++liveObjects;
}

std::int64_t Object::LiveCount() {
    return liveObjects;
}

Object::~Object() {
    // Refs may keep the handle alive after this, and then read null.
    handle->target = nullptr;
    --liveObjects;
}

}  // namespace engine
