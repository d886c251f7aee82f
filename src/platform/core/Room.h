#pragma once
// Room for lists refilled every frame. assign() and resize() reallocate to the exact size
// each time a list outgrows its room, so a list growing by a few entries a frame (the
// sources playing, the cells a crowd spreads over) would reallocate frame after frame;
// MakeRoom grows it by doubling, as push_back does, so that happens only at doublings.

#include <algorithm>
#include <cstddef>

namespace engine {

template <class List>
void MakeRoom(List& list, std::size_t count) {
    if (count > list.capacity()) {
        list.reserve(std::max(count, 2 * list.capacity()));
    }
}

}  // namespace engine
