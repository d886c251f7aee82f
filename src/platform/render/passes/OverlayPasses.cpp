/*
 * Keeps callbacks sorted as they are added and runs them in that order.
 */
#include "platform/render/passes/OverlayPasses.h"

#include <algorithm>

#include "platform/render/passes/FrameTargets.h"

namespace engine {

int OverlayPasses::Add(std::function<void()> pass, int order) {
    const int id = nextId++;
    // Finds the first larger order: adding 5 to 1, 5, 9 inserts before the 9.
    auto at = std::upper_bound(overlays.begin(), overlays.end(), order,
                               [](int o, const Overlay& e) { return o < e.order; });
    overlays.insert(at, Overlay{id, order, std::move(pass)});
    return id;
}

void OverlayPasses::Remove(int id) {
    std::erase_if(overlays, [id](const Overlay& o) { return o.id == id; });
}

void OverlayPasses::Run(FrameTargets& targets) {
    // Goes by index and rereads the size, since a callback that changes the list would invalidate
    // iterators.
    for (std::size_t i = 0; i < overlays.size(); ++i) {
        targets.BindOverlay();
        // A copy: the pass may remove itself.
        const auto pass = overlays[i].pass;
        pass();
    }
}

}  // namespace engine
