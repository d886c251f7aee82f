#pragma once
// The game scene's drop service: clones the first pick-up template of a requested type at a
// position. It registers itself as Instance when created (the latest one wins); Instance is
// empty before any registered and once that one is destroyed.

#include <cstdint>
#include <vector>

#include "items/DropElement.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "world/GameEnums.h"

class DropManager : public engine::Behaviour {
    NF_COMPONENT(DropManager)
  public:
    static DropManager* Instance() { return instance.Get(); }

    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;

    // One pick-up at dropPos (world), keeping the template's rotation; nothing when no live
    // template has that type. nCount does not change the result.
    void DropElement(backpack_element_type elementType, std::int32_t nCount, engine::Vec3 dropPos);

    std::vector<engine::Ref<::DropElement>> dropElementList;  // templates, scene data

  private:
    static engine::Ref<DropManager> instance;
};
