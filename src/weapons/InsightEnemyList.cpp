#include "weapons/InsightEnemyList.h"

#include <algorithm>

#include "platform/physics/Collider.h"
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

void InsightEnemyList::OnStay(const engine::Collider& other, std::uint64_t deaths) {
    if (deaths != countedAt) {
        CountDead(deaths);
    }
    if (deadListed == 0) {
        return;  // no listed zombie has died: the stay would remove nothing
    }
    const engine::GameObject& enemy = other.gameObject();
    if (enemy.CompareTag(TagDef::Enemy) && IsDead(enemy.GetComponent<AiController>())) {
        deadListed -= std::min(deadListed, Remove(enemy));
    }
}

void InsightEnemyList::OnExit(const engine::GameObject& enemy) {
    if (Remove(enemy) > 0 && deadListed > 0) {
        countedAt = kUncounted;  // it may have been one of the dead
    }
}

AiController* InsightEnemyList::FirstWithinReach(engine::Vec3 from) {
    const std::size_t dropped =
        std::erase_if(entries, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    if (dropped > 0 && deadListed > 0) {
        countedAt = kUncounted;
    }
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

std::size_t InsightEnemyList::Remove(const engine::GameObject& enemy) {
    return std::erase_if(
        entries, [&enemy](const engine::Ref<engine::GameObject>& e) { return e.Get() == &enemy; });
}

void InsightEnemyList::CountDead(std::uint64_t deaths) {
    deadListed = static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const engine::Ref<engine::GameObject>& e) {
            return e && IsDead(e->GetComponent<AiController>());
        }));
    countedAt = deaths;
}
