#include "platform/core/Object.h"

namespace engine {
namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : handle(std::make_shared<ObjectHandle>()), instanceId(nextInstanceId++) {
    handle->target = this;
}

Object::~Object() {
    handle->target = nullptr;
}

}  // namespace engine
