#include "weapons/InsightEnemyList.h"

#include <algorithm>

#include "world/GlobalDef.h"
#include "world/TagDef.h"

namespace {

constexpr std::size_t kListedRoom = 4096;

bool IsDead(const AiController* controller) {
    return controller != nullptr && controller->ActionType() == ai_action_type_death;
}

}  // namespace

void InsightEnemyList::Reserve() {
    entries.reserve(kListedRoom);
}

void InsightEnemyList::OnEnter(engine::GameObject& enemy) {
    if (!enemy.CompareTag(TagDef::Enemy)) {
        return;
    }
    const AiController* controller = enemy.GetComponent<AiController>();
    if (controller == nullptr || Contains(enemy) || IsDead(controller)) {
        return;
    }
    entries.emplace_back(&enemy);
}

void InsightEnemyList::OnStay(const engine::GameObject& enemy) {
    if (enemy.CompareTag(TagDef::Enemy) && IsDead(enemy.GetComponent<AiController>())) {
        OnExit(enemy);
    }
}

void InsightEnemyList::OnExit(const engine::GameObject& enemy) {
    std::erase_if(entries,
                  [&enemy](const engine::Ref<engine::GameObject>& e) { return e.Get() == &enemy; });
}

AiController* InsightEnemyList::FirstWithinReach(engine::Vec3 from) {
    std::erase_if(entries, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    const auto reach = static_cast<float>(GlobalDef::MAX_INT_VALUE);
    for (const engine::Ref<engine::GameObject>& entry : entries) {
        if (engine::SqrMagnitude(entry->transform().position() - from) < reach) {
            return entry->GetComponent<AiController>();
        }
    }
    return nullptr;
}

bool InsightEnemyList::Contains(const engine::GameObject& enemy) const {
    return std::any_of(
        entries.begin(), entries.end(),
        [&enemy](const engine::Ref<engine::GameObject>& e) { return e.Get() == &enemy; });
}
