/*
 * Keeps two vectors side by side, the address and the reference of each listed zombie, and adds,
 * removes and compacts in both at the same index. Trigger enters append and exits erase; a stay
 * erases too, but only for an object named in the dying list, which is rebuilt when the death
 * count has moved. Searches walk from the front, so the zombie listed longest is preferred.
 */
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
    keys.reserve(kListedRoom);
    entries.reserve(kListedRoom);
    dying.reserve(kListedRoom);
}

void InsightEnemyList::OnEnter(engine::GameObject& enemy) {
    if (!enemy.CompareTag(TagDef::Enemy)) {
        return;
    }
    const AiController* controller = enemy.GetComponent<AiController>();
    if (controller == nullptr || Contains(enemy) || IsDead(controller)) {
        return;
    }
    // Destroyed entries are cleared out here, not at the moment they are destroyed, so a full list
    // first wins back their slots and grows only if the entries are all live.
    if (entries.size() == entries.capacity()) {
        DropDestroyed();
    }
    keys.push_back(KeyOf(enemy));
    entries.emplace_back(&enemy);
}

void InsightEnemyList::OnStay(const engine::Collider& other, std::uint64_t deaths) {
    // A listed zombie can be dead now only if it was dead at the last look or has died since;
    // it entered alive.
    if (deaths != dyingAt) {
        FindDying(deaths);
    }
    if (dying.empty()) {
        return;
    }
    const engine::GameObject& enemy = other.gameObject();
    if (std::find(dying.begin(), dying.end(), KeyOf(enemy)) == dying.end()) {
        return;
    }
    // The dying list holds bare addresses, so a match is confirmed on the object itself before its
    // entry goes.
    if (enemy.CompareTag(TagDef::Enemy) && IsDead(enemy.GetComponent<AiController>())) {
        OnExit(enemy);
    }
}

void InsightEnemyList::OnExit(const engine::GameObject& enemy) {
    const std::size_t at = Find(enemy);
    if (at == entries.size()) {
        return;
    }
    // Entries are unique (OnEnter refuses a listed object).
    keys.erase(keys.begin() + static_cast<std::ptrdiff_t>(at));
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
    // Once the last dying key is gone, later stays return at the empty check again.
    std::erase(dying, KeyOf(enemy));
}

AiController* InsightEnemyList::FirstWithinReach(engine::Vec3 from) {
    // Compared with a squared distance, so the radius in world units is the square root of this
    // value.
    const auto reach = static_cast<float>(GlobalDef::MAX_INT_VALUE);
    for (const engine::Ref<engine::GameObject>& entry : entries) {
        const engine::GameObject* object = entry.Get();
        if (object != nullptr &&
            engine::SqrMagnitude(object->transform().position() - from) < reach) {
            return object->GetComponent<AiController>();
        }
    }
    return nullptr;
}

bool InsightEnemyList::Contains(const engine::GameObject& enemy) const {
    return Find(enemy) != entries.size();
}

std::size_t InsightEnemyList::Find(const engine::GameObject& enemy) const {
    const std::uintptr_t key = KeyOf(enemy);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] == key && entries[i].Get() == &enemy) {
            return i;
        }
    }
    return entries.size();
}

void InsightEnemyList::FindDying(std::uint64_t deaths) {
    // dyingAt starts at the largest 64-bit value, so the first stay scans even when the death
    // count is 0.
    dyingAt = deaths;
    dying.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::GameObject* object = entries[i].Get();
        if (object != nullptr && IsDead(object->GetComponent<AiController>())) {
            dying.push_back(keys[i]);
        }
    }
}

// Moves live entries forward without changing their order: of A, destroyed, C, the last moves to
// index 1 and both vectors shrink to 2.
void InsightEnemyList::DropDestroyed() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i]) {
            keys[kept] = keys[i];
            entries[kept] = std::move(entries[i]);
            ++kept;
        }
    }
    keys.resize(kept);
    entries.resize(kept);
}
