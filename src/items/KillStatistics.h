#pragma once
// Kills per enemy type for one game scene (one counter per row of ZombieKinds), and the one
// place a kill turns into loot: the death of a kind that drops loot (the tank) draws 0-99 and
// drops gold (50 or less) or a health pack (51 or more) through the drop manager at the
// zombie's position.

#include <cstdint>
#include <map>

#include "platform/core/Component.h"
#include "world/GameEnums.h"

class KillStatistics : public engine::Behaviour {
    NF_COMPONENT(KillStatistics)
  public:
    void OnCreate() override;

    // Counts a kill of `enemy` by its EnemyInfo; an object without one, or with a type
    // ZombieKinds has no row for, is ignored.
    void KillEnemy(engine::GameObject& enemy);
    // The sum of the counters.
    std::int32_t KillCount() const;
    // Kills of one type; 0 for a type that is not counted.
    std::int32_t KillCount(enemy_type enemyType) const;

    // A tank's loot draw r in [0, 100): r <= kGoldDrawMax drops gold, else a health pack.
    static constexpr int kGoldDrawMax = 50;

  private:
    std::map<enemy_type, std::int32_t> killStatistic;
};
