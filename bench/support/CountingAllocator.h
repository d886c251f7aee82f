#pragma once
// Replaces the global operator new/delete with a malloc/free pair that counts allocations, and
// routes the physics and navigation libraries' own allocations through the same count, so a
// benchmark can report how many a frame makes. Include it in exactly one source file of a
// benchmark and call nfbench::CountLibraryAllocations() before building any scene. GCC cannot
// see that the pair matches once it inlines them into library code, so its mismatch warning
// is off for the including file.

#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/navigation/NavigationAllocator.h"
#include "platform/physics/PhysicsAllocator.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace nfbench {
inline std::size_t allocationCount = 0;
inline std::size_t libraryAllocationCount = 0;
inline std::size_t freeCount = 0;  // blocks given back, through either path
// Allocations made since the program started, through operator new and the libraries' hooks.
inline std::size_t Allocations() {
    return allocationCount + libraryAllocationCount;
}
// Blocks allocated and not yet freed (a leak keeps this growing).
inline std::size_t LiveBlocks() {
    return Allocations() - freeCount;
}
// The libraries' share of Allocations().
inline std::size_t LibraryAllocations() {
    return libraryAllocationCount;
}

inline void* CountedLibraryAlloc(std::size_t size) {
    ++libraryAllocationCount;
    return std::malloc(size == 0 ? 1 : size);
}
inline void CountedLibraryFree(void* block) {
    freeCount += block != nullptr ? 1 : 0;
    std::free(block);
}
inline void CountLibraryAllocations() {
    engine::SetPhysicsAllocator(CountedLibraryAlloc, CountedLibraryFree);
    engine::SetNavigationAllocator(CountedLibraryAlloc, CountedLibraryFree);
}
}  // namespace nfbench

// Not inlined: where GCC sees malloc inside it, it takes the sized delete for a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++nfbench::allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    nfbench::freeCount += p != nullptr ? 1 : 0;
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    nfbench::freeCount += p != nullptr ? 1 : 0;
    std::free(p);
}
