#pragma once
// Grows every object pool of the loaded scene (bullets, blood, sounds) to `size` copies before
// a benchmark measures: a pool grows by one copy whenever all its objects are out, up to the
// most a fight has out at once, and a long fight reaches that only after minutes.

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "world/PoolObject.h"
#include "world/SimpleObjectPool.h"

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
}

}  // namespace nfbench
