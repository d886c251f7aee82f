#pragma once
// Marks a scene object with an item type; it has no behaviour of its own.

#include "platform/core/Component.h"
#include "world/GameEnums.h"

class BackpackElement : public engine::Behaviour {
    NF_COMPONENT(BackpackElement)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    backpack_element_type propType = backpack_element_type_gold;
};
