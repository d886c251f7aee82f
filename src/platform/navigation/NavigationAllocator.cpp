/*
 * Keeps one caller-supplied pair of functions in two file-wide pointers and gives Detour and
 * Recast adapters that drop the allocation hint and forward to it.
 */
#include "platform/navigation/NavigationAllocator.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/RecastAlloc.h>

namespace engine {
namespace {

NavAllocFunction customAllocate = nullptr;
NavFreeFunction customRelease = nullptr;

void* DetourAllocate(std::size_t size, dtAllocHint) {
    return customAllocate(size);
}
void* RecastAllocate(std::size_t size, rcAllocHint) {
    return customAllocate(size);
}
void Release(void* block) {
    customRelease(block);
}

}  // namespace

void SetNavigationAllocator(NavAllocFunction allocate, NavFreeFunction release) {
    // Set before the adapters are installed, since those call the pointers without a null check.
    customAllocate = allocate;
    customRelease = release;
    dtAllocSetCustom(DetourAllocate, Release);
    rcAllocSetCustom(RecastAllocate, Release);
}

}  // namespace engine
