#pragma once
// A fixed crew of worker threads for passes over independent items. ParallelFor cuts
// [0, count) into n contiguous ranges (range k: [count*k/n, count*(k+1)/n)), n being the
// thread count, or fewer so that each range holds at least kMinItemsPerRange items; it runs
// range 0 on the calling thread and the others on the workers, and returns when all are
// done. A pass must write only its own items' slots (and its thread's scratch, by `slot`), so
// that what it computes is the same whichever thread runs an item; whatever the pass leaves
// for others to see is applied afterwards, by the caller, in item order. Then a frame's bits do
// not depend on the number of threads.
//
// The workers are made once, in the constructor, and wait on an atomic between passes; a pass
// allocates nothing. With one thread (the default, and the only count where the build has no
// threads) every pass runs inline. Passes do not nest.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace engine {

class JobSystem {
  public:
    // The most threads a pass may use: 1 where the build has no threads (the browser build).
    static int MaxThreads();
    // min(4, hardware threads), within MaxThreads().
    static int DefaultThreads();

    // `threads` counts the calling thread; clamped to [1, MaxThreads()].
    explicit JobSystem(int threads = 1);
    ~JobSystem();
    JobSystem(const JobSystem&) = delete;
    JobSystem& operator=(const JobSystem&) = delete;

    int threadCount() const { return threads; }

    // A range holds at least this many items: waking a worker costs more than a few items.
    static constexpr std::size_t kMinItemsPerRange = 16;
    // How many ranges a pass over `count` items is cut into.
    int RangesFor(std::size_t count) const {
        const std::size_t most = std::max<std::size_t>(count / kMinItemsPerRange, 1);
        return static_cast<int>(std::min<std::size_t>(most, static_cast<std::size_t>(threads)));
    }

    // Calls fn(begin, end, slot) once per range that is not empty; slot is the range's index,
    // in [0, RangesFor(count)), and no two ranges of a pass run on one thread at once. An exception
    // from a range is thrown here after every range has ended (the first by slot).
    template <class Fn>
    void ParallelFor(std::size_t count, Fn&& fn) {
        if (RangesFor(count) <= 1 || running) {
            fn(std::size_t{0}, count, 0);
            return;
        }
        Run(count, &Invoke<Fn>, const_cast<void*>(static_cast<const void*>(&fn)));
    }

    // Range k of `count` items cut in `parts`.
    static std::size_t RangeBegin(std::size_t count, int k, int parts) {
        return count * static_cast<std::size_t>(k) / static_cast<std::size_t>(parts);
    }

  private:
    using Entry = void (*)(void* fn, std::size_t begin, std::size_t end, int slot);
    template <class Fn>
    static void Invoke(void* fn, std::size_t begin, std::size_t end, int slot) {
        (*static_cast<Fn*>(fn))(begin, end, slot);
    }
    void Run(std::size_t count, Entry entry, void* fn);
    void RunRange(int slot);
    void WorkerLoop(int slot);

    int threads = 1;
    bool running = false;  // inside a pass (on the calling thread)
    // The pass being run: written before `generation` grows, read by the workers after.
    Entry passEntry = nullptr;
    void* passFn = nullptr;
    std::size_t passCount = 0;
    int passRanges = 1;
    std::atomic<std::uint32_t> generation{0};
    std::atomic<int> pending{0};  // workers still in the pass
    std::atomic<bool> stopping{false};
    std::vector<std::exception_ptr> errors;  // one per slot
    std::vector<std::thread> workers;
};

}  // namespace engine
