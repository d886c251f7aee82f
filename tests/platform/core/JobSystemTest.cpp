// The job system: a pass covers every item once, in one contiguous range per thread with its
// own slot; an exception from any range reaches the caller and the crew goes on working.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/JobSystem.h"

namespace nftest {
namespace {

using engine::JobSystem;

// Runs ParallelFor on crews of one to four threads and compares what each item saw with the ranges
// that RangesFor and RangeBegin describe. The callbacks write without a lock, because a range
// touches only its own items or the element of its own slot. The vectors are read as soon as
// ParallelFor returns, so it must not return before all ranges have finished.
TEST(JobSystemTest, APassCoversEveryItemOnceInOneRangePerThread) {
    struct Case {
        int threads;
        std::size_t count;
    };
    for (const Case c : {Case{1, 10}, Case{2, 1}, Case{2, 40}, Case{3, 47}, Case{4, 0}, Case{4, 3},
                         Case{4, 50}, Case{4, 1001}}) {
        JobSystem jobs(c.threads);
        ASSERT_EQ(jobs.threadCount(), c.threads);
        for (int pass = 0; pass < 3; ++pass) {  // the crew is reused from pass to pass
            // The lower bound matters for short passes: with 4 threads and 0 items the division
            // gives 0, and the clamp still makes it one range.
            EXPECT_EQ(
                jobs.RangesFor(c.count),
                std::clamp(static_cast<int>(c.count / JobSystem::kMinItemsPerRange), 1, c.threads));
            std::vector<int> visits(c.count, 0);
            std::vector<int> slotOf(c.count, -1);
            jobs.ParallelFor(c.count, [&](std::size_t begin, std::size_t end, int slot) {
                for (std::size_t i = begin; i < end; ++i) {
                    ++visits[i];
                    slotOf[i] = slot;
                }
            });
            for (std::size_t i = 0; i < c.count; ++i) {
                EXPECT_EQ(visits[i], 1) << c.threads << " threads, item " << i;
                // The static ranges, as many as hold kMinItemsPerRange items each.
                const int ranges = jobs.RangesFor(c.count);
                // Finds the last range that begins at or before item i. For an item of the last
                // range the loop stops only if RangeBegin, asked for index `ranges`, returns more
                // than i.
                int expected = 0;
                while (JobSystem::RangeBegin(c.count, expected + 1, ranges) <= i) {
                    ++expected;
                }
                EXPECT_EQ(slotOf[i], expected) << c.threads << " threads, item " << i;
            }
        }
    }
}

TEST(JobSystemTest, AnExceptionFromAWorkersRangeReachesTheCallerAndTheCrewGoesOn) {
    JobSystem jobs(4);
    EXPECT_THROW(jobs.ParallelFor(100,
                                  [](std::size_t, std::size_t end, int) {
                                      // Only the range that ends at item 100 throws, so a single
                                      // exception has to find its way back from the pass.
                                      if (end == 100) {
                                          throw std::runtime_error("last range");
                                      }
                                  }),
                 std::runtime_error);
    int total = 0;
    std::vector<int> sums(4, 0);
    jobs.ParallelFor(100, [&](std::size_t begin, std::size_t end, int slot) {
        for (std::size_t i = begin; i < end; ++i) {
            sums[static_cast<std::size_t>(slot)] += static_cast<int>(i);
        }
    });
    for (int s : sums) {
        total += s;
    }
    // 99 * 100 / 2 = 4950 is the sum of 0 to 99 over all slots.
    EXPECT_EQ(total, 99 * 100 / 2);
}

TEST(JobSystemTest, TheCountIsKeptWithinOneAndTheBuildsMost) {
    EXPECT_EQ(JobSystem(0).threadCount(), 1);
    EXPECT_EQ(JobSystem(1000).threadCount(), JobSystem::MaxThreads());
    EXPECT_GE(JobSystem::DefaultThreads(), 1);
    EXPECT_LE(JobSystem::DefaultThreads(), std::min(4, JobSystem::MaxThreads()));
}

}  // namespace
}  // namespace nftest
