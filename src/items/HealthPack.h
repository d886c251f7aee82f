#pragma once
// The pick-up that heals: used, it restores remedyValue blood to the player, capped at the
// player's total, while the player's blood component is active.

#include <cstdint>

#include "items/DropElement.h"

class HealthPack : public DropElement {
    NF_COMPONENT(HealthPack)
  public:
    HealthPack();

    void Reflect(engine::FieldVisitor& v) override;
    void UseElement() override;

    std::int32_t remedyValue = 10;  // blood restored on use
};
