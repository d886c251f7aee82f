/*
 * Feeds trigger events into insightEnemys and, once per frame, picks a target from it and writes
 * an aim direction to the player's blackboard. OnFrame sets lockedEnemy first, then blends toward
 * it, drops it, or resets the direction to zero when there is none. IsTargetLocked reports the
 * outcome to other components.
 */
#include "weapons/AiAutoAim.h"

#include "enemies/AiController.h"
#include "enemies/ZombieDeaths.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "world/GameWorld.h"

namespace {

Quorvel::Blackboard* PlayerBlackboard() {
    GameWorld* world = GameWorld::Instance();
    return world != nullptr && world->player ? world->player->BBoard() : nullptr;
}

}  // namespace

void AiAutoAim::Reflect(engine::FieldVisitor& v) {
    v("rotateSpeed", rotateSpeed, {.min = 0});
}

void AiAutoAim::OnCreate() {
    insightEnemys.Reserve();
}

void AiAutoAim::OnTriggerEnter(engine::Collider& other) {
    insightEnemys.OnEnter(other.gameObject());
}

void AiAutoAim::OnTriggerStay(engine::Collider& other) {
    insightEnemys.OnStay(other, ZombieDeaths::Of(engine()).Count());
}

void AiAutoAim::OnTriggerExit(engine::Collider& other) {
    insightEnemys.OnExit(other.gameObject());
}

void AiAutoAim::OnFrame() {
    lockedEnemy = GetClosestEnemyInSight();
    Quorvel::Blackboard* board = PlayerBlackboard();
    if (AiController* locked = lockedEnemy.Get()) {
        // A zombie in its death action can still be picked, so it is tested here and loses the
        // lock, which makes IsTargetLocked false.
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
    return insightEnemys.FirstWithinReach(transform().position());
}

bool AiAutoAim::IsEnemyInSight(const engine::GameObject& enemyObj) const {
    return insightEnemys.Contains(enemyObj);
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
    // Height is left out and d keeps its full length, so a distant target pulls harder than a near
    // one. At 0.02 s and a speed of 10, t is 0.2: forward (0, 0, 1) and d (5, 0, 0) give (1, 0,
    // 0.8).
    const engine::Vec3 d(to.x - own.x, 0.0f, to.z - own.z);
    board->ChangeAutoAimDir(f + (d - f) * t);
}
