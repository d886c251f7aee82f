/*
 * Splits a count of items into ranges and runs them on a fixed set of threads, the caller taking
 * slot 0 and each worker its own slot from 1 up. Run fills in the pass, then raises `generation`
 * to release the workers; each runs its range and lowers `pending`, and Run goes on once that
 * reaches zero. Exceptions are held per slot until then.
 */
#include "platform/core/JobSystem.h"

#include <algorithm>

// The build says how many threads it may make (1 in the browser build without threads).
#ifndef NIGHTFALL_MAX_THREADS
#define NIGHTFALL_MAX_THREADS 1
#endif

namespace engine {
namespace {

// How often a waiting side looks at the atomic before sleeping on it: a frame's passes follow
// each other within microseconds, and a wake-up from sleep costs more than that.
constexpr int kSpins = 4000;

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

int JobSystem::MaxThreads() {
    return NIGHTFALL_MAX_THREADS;
}

int JobSystem::DefaultThreads() {
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0, which the clamp lifts to 1; 8 hardware threads give 4,
    // or MaxThreads() if that is lower.
    return std::clamp(std::min(4, hardware), 1, MaxThreads());
}

JobSystem::JobSystem(int count) : threads(std::clamp(count, 1, MaxThreads())) {
    errors.resize(static_cast<std::size_t>(threads));
    workers.reserve(static_cast<std::size_t>(threads - 1));
    for (int slot = 1; slot < threads; ++slot) {
        workers.emplace_back([this, slot] { WorkerLoop(slot); });
    }
}

JobSystem::~JobSystem() {
    stopping.store(true, std::memory_order_relaxed);
    // Publishes the relaxed store of `stopping`: workers read it only after acquiring the new
    // generation.
    generation.fetch_add(1, std::memory_order_release);
    generation.notify_all();
    for (std::thread& worker : workers) {
        worker.join();
    }
}

void JobSystem::RunRange(int slot) {
    if (slot >= passRanges) {
        return;
    }
    const std::size_t begin = RangeBegin(passCount, slot, passRanges);
    const std::size_t end = RangeBegin(passCount, slot + 1, passRanges);
    if (begin >= end) {
        return;
    }
    try {
        passEntry(passFn, begin, end, slot);
    } catch (...) {
        // An exception leaving a worker's thread would end the program. Each slot writes only its
        // own element, so no lock is needed.
        errors[static_cast<std::size_t>(slot)] = std::current_exception();
    }
}

void JobSystem::Run(std::size_t count, Entry entry, void* fn) {
    running = true;
    passEntry = entry;
    passFn = fn;
    passCount = count;
    passRanges = RangesFor(count);
    // Counts every worker, even one left without a range, and must be set before `generation`
    // releases them.
    pending.store(threads - 1, std::memory_order_relaxed);
    generation.fetch_add(1, std::memory_order_release);
    generation.notify_all();
    RunRange(0);
    for (int spin = 0; pending.load(std::memory_order_acquire) != 0; ++spin) {
        if (spin < kSpins) {
            Pause();
            continue;
        }
        const int left = pending.load(std::memory_order_acquire);
        if (left != 0) {
            pending.wait(left, std::memory_order_acquire);
        }
    }
    running = false;
    for (std::exception_ptr& error : errors) {
        if (error) {
            std::exception_ptr thrown = error;
            // Clearing all slots keeps a later pass from throwing old errors; only the lowest
            // slot's is rethrown. `error` refers into this list, hence the copy first.
            std::fill(errors.begin(), errors.end(), nullptr);
            std::rethrow_exception(thrown);
        }
    }
}

void JobSystem::WorkerLoop(int slot) {
    std::uint32_t seen = 0;
    for (;;) {
        std::uint32_t now = generation.load(std::memory_order_acquire);
        for (int spin = 0; now == seen && spin < kSpins; ++spin) {
            Pause();
            now = generation.load(std::memory_order_acquire);
        }
        while (now == seen) {
            generation.wait(seen, std::memory_order_acquire);
            now = generation.load(std::memory_order_acquire);
        }
        seen = now;
        if (stopping.load(std::memory_order_relaxed)) {
            return;
        }
        RunRange(slot);
        // fetch_sub returns the value before it, so 1 marks the last worker out.
        if (pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            pending.notify_one();
        }
    }
}

}  // namespace engine
