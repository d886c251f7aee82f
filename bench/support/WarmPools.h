#pragma once
// Grows every object pool of the loaded scene (bullets, blood, sounds) to `size` copies before
// a benchmark measures: a pool grows by one copy whenever all its objects are out, up to the
// most a fight has out at once, and a long fight reaches that only after minutes. The loot's
// templates get `size` parked clones each (the engine renews a parked clone for each drop),
// and WarmZombies parks clones of the wave manager's zombie templates.

#include <algorithm>
#include <vector>

#include "items/DropElement.h"
#include "items/DropManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "waves/WaveManager.h"
#include "world/PoolObject.h"
#include "world/SimpleObjectPool.h"
#include "world/ZombieKinds.h"

namespace nfbench {

inline void WarmPools(engine::Engine& eng, int size) {
    std::vector<SimpleObjectPool*> pools;
    for (const auto& object : eng.scene().objects()) {
        if (SimpleObjectPool* pool = object->GetComponent<SimpleObjectPool>()) {
            pools.push_back(pool);
        }
    }
    std::vector<engine::GameObject*> fetched;
    for (SimpleObjectPool* pool : pools) {
        fetched.clear();
        for (int i = 0; i < size; ++i) {
            fetched.push_back(pool->FetchObject());
        }
        eng.Step(1.0f / 60.0f);  // out for a frame: their bodies join the physics world
        for (engine::GameObject* o : fetched) {
            if (PoolObject* pooled = o != nullptr ? o->GetComponent<PoolObject>() : nullptr) {
                pooled->DestroySelf();
            }
        }
    }
    if (DropManager* drops = DropManager::Instance()) {
        for (const engine::Ref<DropElement>& loot : drops->dropElementList) {
            if (loot) {
                eng.WarmClones(loot->gameObject(), size);
            }
        }
    }
}

// Parks clones of each zombie template for a night of `wave`: as many of each kind as its
// weights give of one spawn a frame over the whole wave, and a tenth more. Returns how many.
inline int WarmZombies(engine::Engine& eng, const Quorvel::WaveManager& waves,
                       const Quorvel::Wave& wave) {
    const double spawns = static_cast<double>(wave.WaveTime()) * 60.0;
    const double total = static_cast<double>(wave.TotalWeight());
    int parked = 0;
    auto warm = [&](const std::vector<engine::Ref<engine::GameObject>>& templates, double weight) {
        const int count = static_cast<int>(spawns * weight / std::max(1.0, total) * 1.1) + 32;
        for (const engine::Ref<engine::GameObject>& t : templates) {
            if (t) {
                eng.WarmClones(*t, count);
                parked += eng.ParkedClones(*t);
            }
        }
    };
    // The kind drawn first takes one draw more than its weight (Wave::ZombieTypeForDraw).
    bool first = true;
    for (const ZombieKind& kind : ZombieKinds::All()) {
        if (kind.IsDrawn()) {
            warm(waves.Templates(kind.type), wave.Weight(kind.type) + (first ? 1.0 : 0.0));
            first = false;
        }
    }
    return parked;
}

}  // namespace nfbench
