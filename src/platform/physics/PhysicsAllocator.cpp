#include "platform/physics/PhysicsAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

namespace engine {

void SetPhysicsAllocator(RawAllocFunction allocate, RawFreeFunction release) {
    // Bullet's aligned allocations are carved out of these by its default aligned allocator.
    btAlignedAllocSetCustom(allocate, release);
}

}  // namespace engine
