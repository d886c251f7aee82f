#include "weapons/AiAutoAim.h"

#include <algorithm>

#include "enemies/AiController.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "world/GameWorld.h"
#include "world/GlobalDef.h"
#include "world/TagDef.h"

namespace {

// Room for a crowd inside the volume before the list has to grow.
constexpr std::size_t kListedRoom = 64;

Quorvel::Blackboard* PlayerBlackboard() {
    GameWorld* world = GameWorld::Instance();
    return world != nullptr && world->player ? world->player->BBoard() : nullptr;
}

}  // namespace

void AiAutoAim::Reflect(engine::FieldVisitor& v) {
    v("rotateSpeed", rotateSpeed, {.min = 0});
}

void AiAutoAim::OnCreate() {
    insightEnemys.reserve(kListedRoom);
}

void AiAutoAim::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& enemy = other.gameObject();
    if (!enemy.CompareTag(TagDef::Enemy)) {
        return;
    }
    const AiController* controller = enemy.GetComponent<AiController>();
    if (controller == nullptr || IsEnemyInSight(enemy) ||
        controller->ActionType() == ai_action_type_death) {
        return;
    }
    insightEnemys.emplace_back(&enemy);
}

void AiAutoAim::OnTriggerStay(engine::Collider& other) {
    engine::GameObject& enemy = other.gameObject();
    if (!enemy.CompareTag(TagDef::Enemy)) {
        return;
    }
    const AiController* controller = enemy.GetComponent<AiController>();
    if (controller != nullptr && controller->ActionType() == ai_action_type_death) {
        Unlist(enemy);
    }
}

void AiAutoAim::OnTriggerExit(engine::Collider& other) {
    Unlist(other.gameObject());
}

void AiAutoAim::OnFrame() {
    lockedEnemy = GetClosestEnemyInSight();
    Quorvel::Blackboard* board = PlayerBlackboard();
    if (AiController* locked = lockedEnemy.Get()) {
        if (locked->ActionType() != ai_action_type_death && IsEnemyInSight(locked->gameObject())) {
            RotateToTarget(locked->transform());
        } else {
            // The auto-aim direction keeps its last value this frame.
            lockedEnemy = nullptr;
        }
    } else if (board != nullptr) {
        board->ChangeAutoAimDir(engine::Vec3(0.0f));
    }
}

AiController* AiAutoAim::GetClosestEnemyInSight() {
    // Destroyed zombies read as empty references: they are dropped, never locked.
    std::erase_if(insightEnemys, [](const engine::Ref<engine::GameObject>& e) { return !e; });
    const engine::Vec3 own = transform().position();
    const auto reach = static_cast<float>(GlobalDef::MAX_INT_VALUE);
    for (const engine::Ref<engine::GameObject>& entry : insightEnemys) {
        if (engine::SqrMagnitude(entry->transform().position() - own) < reach) {
            return entry->GetComponent<AiController>();
        }
    }
    return nullptr;
}

bool AiAutoAim::IsEnemyInSight(const engine::GameObject& enemyObj) const {
    return std::any_of(
        insightEnemys.begin(), insightEnemys.end(),
        [&enemyObj](const engine::Ref<engine::GameObject>& e) { return e.Get() == &enemyObj; });
}

void AiAutoAim::RotateToTarget(const engine::Transform& target) {
    Quorvel::Blackboard* board = PlayerBlackboard();
    if (board == nullptr) {
        return;
    }
    const float t = engine::Clamp01(engine().time().deltaTime * rotateSpeed);
    const engine::Vec3 f = transform().forward();
    const engine::Vec3 own = transform().position();
    const engine::Vec3 to = target.position();
    const engine::Vec3 d(to.x - own.x, 0.0f, to.z - own.z);
    board->ChangeAutoAimDir(f + (d - f) * t);
}

void AiAutoAim::Unlist(const engine::GameObject& enemyObj) {
    std::erase_if(insightEnemys, [&enemyObj](const engine::Ref<engine::GameObject>& e) {
        return e.Get() == &enemyObj;
    });
}
