/*
 * Builds a fresh hash on each request from the scene, the random generator and the registered
 * contributors, whose callbacks write straight into that same hash.
 */
#include "platform/core/StateHashSources.h"

#include <algorithm>

namespace engine {

int StateHashSources::Add(Contributor contributor) {
    const int id = nextId++;
    contributors.emplace_back(id, std::move(contributor));
    return id;
}

void StateHashSources::Remove(int id) {
    std::erase_if(contributors, [id](const auto& entry) { return entry.first == id; });
}

StateHash StateHashSources::Compute() const {
    StateHash hash;
    std::int64_t active = 0;
    for (const auto& object : owner.scene().objects()) {
        if (!object->activeInHierarchy() || object->IsDestroying()) {
            continue;
        }
        const Transform& transform = object->transform();
        hash.AddVec3(transform.position());
        hash.AddQuat(transform.rotation());
        ++active;
    }
    // The number of placements goes in after them, because inactive and dying objects are skipped
    // and the list's length varies.
    hash.AddInt(active);
    hash.AddU64(owner.random().State());
    for (const auto& [id, contributor] : contributors) {
        contributor(hash);
    }
    return hash;
}

}  // namespace engine
