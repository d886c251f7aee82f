#pragma once
// Owns the pooled objects of one kind as its children and hands out an inactive one,
// copying its template only when every object it holds is in use. Never shrinks.

#include <vector>

#include "platform/core/Component.h"
#include "world/GameEnums.h"
#include "world/PoolObject.h"

class SimpleObjectPool : public engine::Behaviour {
    NF_COMPONENT(SimpleObjectPool)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    std::string Validate() const override;

    // The handed-out object (active, elapsed 0), or nullptr when all are in use and there is
    // no template.
    engine::GameObject* FetchObject();

    std::vector<engine::Ref<PoolObject>> poolObjects;
    simple_object_pool_type poolType = simple_object_pool_type_bullet_pistol;
    engine::Ref<engine::GameObject> poolObjectPrefab;

  private:
    void OnObjectDestroyed(PoolObject& poolObj);
};
