/*
 * Counts kills by enemy type and turns some of them into loot. OnCreate has to run first, because
 * KillEnemy only increments counters that already exist.
 */
#include "items/KillStatistics.h"

#include "enemies/EnemyInfo.h"
#include "items/DropManager.h"
#include "platform/core/Engine.h"
#include "world/ZombieKinds.h"

void KillStatistics::OnCreate() {
    killStatistic.clear();
    for (const ZombieKind& kind : ZombieKinds::All()) {
        killStatistic.emplace(kind.type, 0);
    }
}

void KillStatistics::KillEnemy(engine::GameObject& enemy) {
    const EnemyInfo* info = enemy.GetComponent<EnemyInfo>();
    if (info == nullptr) {
        return;
    }
    auto counter = killStatistic.find(info->enemyType);
    if (counter == killStatistic.end()) {
        return;
    }
    ++counter->second;
    const ZombieKind* kind = ZombieKinds::Find(info->enemyType);
    if (kind == nullptr || !kind->dropsLoot) {
        return;
    }
    // The draw gives 0 to 99. With kGoldDrawMax at 50, the 51 values 0 to 50 give gold and the 49
    // values 51 to 99 give a health pack.
    const int r = engine().random().Range(0, 100);
    const backpack_element_type loot =
        r <= kGoldDrawMax ? backpack_element_type_gold : backpack_element_type_healpack;
    // Without a drop manager the loot is skipped, but the kill is already counted and the random
    // draw already used.
    if (DropManager* drops = DropManager::Instance()) {
        drops->DropElement(loot, 1, enemy.transform().position());
    }
}

std::int32_t KillStatistics::KillCount() const {
    std::int32_t total = 0;
    for (const auto& [type, count] : killStatistic) {
        total += count;
    }
    return total;
}

std::int32_t KillStatistics::KillCount(enemy_type enemyType) const {
    auto counter = killStatistic.find(enemyType);
    return counter != killStatistic.end() ? counter->second : 0;
}
