#pragma once
// Replaces the global operator new/delete with a malloc/free pair that counts allocations, and
// routes the physics and navigation libraries' own allocations through the same count, so a
// benchmark can report how many a frame makes. Include it in exactly one source file of a
// benchmark and call nfbench::CountLibraryAllocations() before building any scene. GCC cannot
// see that the pair matches once it inlines them into library code, so its mismatch warning
// is off for the including file.

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define NF_BENCH_HAS_BACKTRACE 1
#endif
#include <unistd.h>

#include <cstddef>
#include <cstdio>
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

// With NF_TRACE_ALLOCS=K in the environment, TraceFromHere() makes the next K allocations
// print their call stacks on stderr (resolve them with addr2line -f -C -e BINARY), so a
// benchmark can show where its measured frames still allocate; NF_TRACE_SKIP=S passes over
// the first S of them (the steady state after the first frames' growth).
inline int tracesLeft = 0;
inline int tracesSkipped = 0;
inline bool tracing = false;
inline void TraceFromHere() {
#ifdef NF_BENCH_HAS_BACKTRACE  // not in the browser build's C library
    if (const char* value = std::getenv("NF_TRACE_ALLOCS")) {
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder now, not inside a traced allocation
        tracesLeft = std::atoi(value);
        if (const char* skip = std::getenv("NF_TRACE_SKIP")) {
            tracesSkipped = std::atoi(skip);
        }
    }
#endif
}
inline void TraceAllocation(const char* kind, std::size_t size) {
    if (tracesLeft <= 0 || tracing) {
        return;
    }
    if (tracesSkipped > 0) {
        --tracesSkipped;
        return;
    }
    tracing = true;
    --tracesLeft;
    char line[64];
    const int length = std::snprintf(line, sizeof line, "-- %s %zu bytes\n", kind, size);
    (void)!write(2, line, static_cast<std::size_t>(length));
#ifdef NF_BENCH_HAS_BACKTRACE
    void* frames[24];
    backtrace_symbols_fd(frames, backtrace(frames, 24), 2);
#endif
    tracing = false;
}

inline void* CountedLibraryAlloc(std::size_t size) {
    ++libraryAllocationCount;
    TraceAllocation("library", size);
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
    nfbench::TraceAllocation("new", size);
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
