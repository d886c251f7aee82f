#pragma once
// What kind of enemy a zombie is, for the kill statistics; the name is for designers.

#include <string>

#include "platform/core/Component.h"
#include "world/GameEnums.h"

class EnemyInfo final : public engine::Behaviour {
    NF_COMPONENT(EnemyInfo)
  public:
    void Reflect(engine::FieldVisitor& v) override;

    enemy_type enemyType = enemy_type_zombie_weak;
    std::string enemyName;
};
