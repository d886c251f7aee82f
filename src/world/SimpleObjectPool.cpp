/*
 * Lends out objects and takes them back through an event. FetchObject scans the list for an
 * inactive object and resets it, or else copies the template. When a copy raises
 * onObjectDestroyed, the handler deactivates it, which frees it for a later scan, so the active
 * flag is the mark of being in use.
 */
#include "world/SimpleObjectPool.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void SimpleObjectPool::Reflect(engine::FieldVisitor& v) {
    v("poolObjects", poolObjects);
    v("poolType", poolType, {.min = 0, .max = simple_object_pool_type_sound});
    v("poolObjectPrefab", poolObjectPrefab);
}

std::string SimpleObjectPool::Validate() const {
    // An unset template passes validation; such a pool can lend only the objects already in its
    // list.
    if (poolObjectPrefab && poolObjectPrefab->GetComponent<PoolObject>() == nullptr) {
        return "poolObjectPrefab: the template \"" + poolObjectPrefab->name +
               "\" carries no PoolObject";
    }
    return {};
}

engine::GameObject* SimpleObjectPool::FetchObject() {
    for (const engine::Ref<PoolObject>& entry : poolObjects) {
        if (PoolObject* poolObject = entry.Get();
            poolObject != nullptr && !poolObject->gameObject().activeSelf()) {
            // Reset activates the object before it is returned, so the next fetch cannot pick it
            // again while it is out.
            poolObject->Reset();
            return &poolObject->gameObject();
        }
    }
    if (!poolObjectPrefab) {
        return nullptr;
    }
    engine::GameObject& created = engine().Instantiate(*poolObjectPrefab);
    created.transform().SetParent(&transform(), true);
    PoolObject* poolObject = created.GetComponent<PoolObject>();
    if (poolObject == nullptr) {
        engine::Log::Error("SimpleObjectPool " + gameObject().name + ": template " +
                           poolObjectPrefab->name + " has no PoolObject !!!");
        return &created;
    }
    poolObjects.emplace_back(poolObject);
    // Subscribing at creation, not at each fetch, keeps one subscription per copy however often it
    // is reused.
    poolObject->onObjectDestroyed.Subscribe(*this, &SimpleObjectPool::OnObjectDestroyed);
    return &created;
}

void SimpleObjectPool::OnObjectDestroyed(PoolObject& poolObj) {
    poolObj.gameObject().SetActive(false);
}
