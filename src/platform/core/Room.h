#pragma once
// Room for lists refilled every frame. assign() and resize() reallocate to the exact size
// each time a list outgrows its room, so a list growing by a few entries a frame (the
// sources playing, the cells a crowd spreads over) would reallocate frame after frame;
// MakeRoom grows it by doubling, as push_back does, so that happens only at doublings.
// TakeSlot hands out a slot of a list whose freed slots are kept for reuse.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class List>
void MakeRoom(List& list, std::size_t count) {
    if (count > list.capacity()) {
        list.reserve(std::max(count, 2 * list.capacity()));
    }
}

// The index of a slot for a new entry of `slots`: the last one freed into `freeSlots`, else
// a new default one at the end.
template <class List>
int TakeSlot(List& slots, std::vector<int>& freeSlots) {
    if (!freeSlots.empty()) {
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    slots.emplace_back();
    return static_cast<int>(slots.size()) - 1;
}

}  // namespace engine
