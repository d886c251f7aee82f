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
// Allocations made since the program started, through operator new and the libraries' hooks.
inline std::size_t Allocations() {
    return allocationCount + libraryAllocationCount;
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
    std::free(block);
}
inline void CountLibraryAllocations() {
    engine::SetPhysicsAllocator(CountedLibraryAlloc, CountedLibraryFree);
    engine::SetNavigationAllocator(CountedLibraryAlloc, CountedLibraryFree);
}
}  // namespace nfbench

void* operator new(std::size_t size) {
    ++nfbench::allocationCount;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
