#pragma once
// Routes the physics library's own heap allocations through a caller's pair of functions, so a
// benchmark can count them beside operator new. Install before the first physics world is
// made; the pair must stay valid for the rest of the process.

#include <cstddef>

namespace engine {

using RawAllocFunction = void* (*)(std::size_t size);
using RawFreeFunction = void (*)(void* block);

void SetPhysicsAllocator(RawAllocFunction allocate, RawFreeFunction release);

}  // namespace engine
