#pragma once
// Replaces the global operator new/delete with a malloc/free pair that counts allocations, so
// a benchmark can report how many a frame makes. Include it in exactly one source file of a
// benchmark. GCC cannot see that the pair matches once it inlines them into library code, so
// its mismatch warning is off for the including file.

#include <cstddef>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace nfbench {
inline std::size_t allocationCount = 0;
// Allocations made since the program started.
inline std::size_t Allocations() {
    return allocationCount;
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
