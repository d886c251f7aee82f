// The physics library's pool: small blocks come back to their size class and are handed out
// again without a call to the heap; large ones go straight to it.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/physics/PhysicsAllocator.h"

namespace nftest {
namespace {

std::size_t backingCalls = 0;
void* CountedAlloc(std::size_t size) {
    ++backingCalls;
    return std::malloc(size);
}
void CountedFree(void* block) {
    std::free(block);
}

TEST(PhysicsAllocator, SmallBlocksAreReusedLargeOnesComeFromTheHeap) {
    engine::SetPhysicsAllocator(CountedAlloc, CountedFree);
    backingCalls = 0;

    // A body removed and added again every shot: after the first, no heap call.
    void* first = engine::PhysicsAllocate(200);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % 16, 0u);
    engine::PhysicsRelease(first);
    const std::size_t afterFirst = backingCalls;
    for (int i = 0; i < 100; ++i) {
        void* again = engine::PhysicsAllocate(195);  // the same 16-byte class
        EXPECT_EQ(again, first);
        engine::PhysicsRelease(again);
    }
    EXPECT_EQ(backingCalls, afterFirst);

    // Other classes do not share blocks; several live blocks are all distinct.
    std::vector<void*> live;
    for (std::size_t size : {1u, 16u, 17u, 1024u}) {
        live.push_back(engine::PhysicsAllocate(size));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(live.back()) % 16, 0u) << size;
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            EXPECT_NE(live[i], live[j]);
        }
    }
    for (void* block : live) {
        engine::PhysicsRelease(block);
    }

    // Past the largest class every block is the heap's own.
    const std::size_t beforeLarge = backingCalls;
    for (int i = 0; i < 3; ++i) {
        engine::PhysicsRelease(engine::PhysicsAllocate(4096));
    }
    EXPECT_EQ(backingCalls, beforeLarge + 3);
    engine::PhysicsRelease(nullptr);

    engine::SetPhysicsAllocator([](std::size_t size) { return std::malloc(size); }, std::free);
}

}  // namespace
}  // namespace nftest
