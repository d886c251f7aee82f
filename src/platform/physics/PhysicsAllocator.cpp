#include "platform/physics/PhysicsAllocator.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

// Size classes of 16 bytes up to 1,024 (a rigid body is about 800); each block carries a 16-byte
// header naming its class (0: a large block from the backing allocator), which keeps the payload
// 16-byte aligned.
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kHeader = 16;

struct FreeBlock {
    FreeBlock* next;
};

void* MallocBacking(std::size_t size) {
    return std::malloc(size == 0 ? 1 : size);
}
void FreeBacking(void* block) {
    std::free(block);
}

// The library runs on the main thread only, so the pool takes no lock.
struct Pool {
    RawAllocFunction allocate = MallocBacking;
    RawFreeFunction release = FreeBacking;
    FreeBlock* lists[kClasses + 1] = {};
    bool installed = false;
    PhysicsAllocatorStats stats;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

std::uint32_t& ClassOf(void* header) {
    return *static_cast<std::uint32_t*>(header);
}

}  // namespace

void* PhysicsAllocate(std::size_t size) {
    Pool& pool = ThePool();
    const std::size_t cls = size <= kStep * kClasses ? (size + kStep - 1) / kStep : 0;
    void* header = nullptr;
    if (cls != 0 && pool.lists[cls] != nullptr) {
        FreeBlock* block = pool.lists[cls];
        pool.lists[cls] = block->next;
        --pool.stats.pooledBlocks;
        header = block;
    } else {
        ++pool.stats.backingAllocations;
        header = pool.allocate(kHeader + (cls != 0 ? cls * kStep : size));
        if (header == nullptr) {
            return nullptr;
        }
    }
    ClassOf(header) = static_cast<std::uint32_t>(cls);
    return static_cast<unsigned char*>(header) + kHeader;
}

void PhysicsRelease(void* block) {
    if (block == nullptr) {
        return;
    }
    Pool& pool = ThePool();
    void* header = static_cast<unsigned char*>(block) - kHeader;
    const std::uint32_t cls = ClassOf(header);
    if (cls == 0) {
        pool.release(header);
        return;
    }
    auto* freed = static_cast<FreeBlock*>(header);
    freed->next = pool.lists[cls];
    pool.lists[cls] = freed;
    ++pool.stats.pooledBlocks;
}

void SetPhysicsAllocator(RawAllocFunction allocate, RawFreeFunction release) {
    Pool& pool = ThePool();
    pool.allocate = allocate;
    pool.release = release;
}

void InstallPhysicsAllocator() {
    Pool& pool = ThePool();
    if (!pool.installed) {
        pool.installed = true;
        // Bullet's aligned allocations are carved out of these by its default aligned
        // allocator.
        btAlignedAllocSetCustom(PhysicsAllocate, PhysicsRelease);
    }
}

PhysicsAllocatorStats GetPhysicsAllocatorStats() {
    return ThePool().stats;
}

}  // namespace engine
