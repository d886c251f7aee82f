#pragma once
// Routes the navigation libraries' own heap allocations (mesh building, queries, the crowd)
// through a caller's pair of functions, so a benchmark can count them beside operator new.
// Install before the first navigation mesh is built; the pair must stay valid for the rest of
// the process.

#include <cstddef>

namespace engine {

using NavAllocFunction = void* (*)(std::size_t size);
using NavFreeFunction = void (*)(void* block);

void SetNavigationAllocator(NavAllocFunction allocate, NavFreeFunction release);

}  // namespace engine
