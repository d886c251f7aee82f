#pragma once
// The physics library's heap: its small blocks (broadphase proxies, bodies and shapes of
// pooled bullets, pair records) come from free lists by size class and go back to them, so a
// body removed and added again every shot reuses memory instead of calling the heap. Larger
// blocks go straight to the backing allocator. The pool is installed by the first physics
// world, before the library allocates anything, and lives for the process.

#include <cstddef>

namespace engine {

using RawAllocFunction = void* (*)(std::size_t size);
using RawFreeFunction = void (*)(void* block);

// The functions under the pool (malloc and free by default), e.g. a benchmark's counting
// pair. Set before the first physics world is made; the pair must stay valid for the rest of
// the process.
void SetPhysicsAllocator(RawAllocFunction allocate, RawFreeFunction release);

// Routes the library's allocations through the pool; only the first call does anything.
void InstallPhysicsAllocator();

struct PhysicsAllocatorStats {
    std::size_t backingAllocations = 0;  // calls made to the backing allocator
    std::size_t pooledBlocks = 0;        // blocks waiting on the free lists
};
PhysicsAllocatorStats GetPhysicsAllocatorStats();

// The pool's own entry points (what the library calls), for tests.
void* PhysicsAllocate(std::size_t size);
void PhysicsRelease(void* block);

}  // namespace engine
