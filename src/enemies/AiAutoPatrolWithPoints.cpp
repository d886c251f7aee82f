/*
 * Slides the object from startPos to a waypoint by the share of moveTime elapsed, and draws
 * another waypoint when the leg is over. Each leg starts from the position actually reached, so
 * the path has no jump even if the last frame fell short of the waypoint.
 */
#include "enemies/AiAutoPatrolWithPoints.h"

#include <algorithm>

#include "platform/core/Engine.h"

void AiAutoPatrolWithPoints::Reflect(engine::FieldVisitor& v) {
    v("moveTime", moveTime, {.min = 0});
    v("patrolPoints", patrolPoints);
}

void AiAutoPatrolWithPoints::OnStart() {
    NextPoint();
}

void AiAutoPatrolWithPoints::OnFrame() {
    elapsedTime += engine().time().deltaTime;
    if (elapsedTime > moveTime) {
        elapsedTime = 0.0f;
        NextPoint();
        return;
    }
    if (const engine::GameObject* target = targetPoint.Get()) {
        // At 2 of 5 seconds t is 0.4, two fifths of the way; a moveTime of zero yields 1 rather
        // than a division by zero.
        const float t = engine::Clamp01(moveTime > 0.0f ? elapsedTime / moveTime : 1.0f);
        transform().SetPosition(startPos + (target->transform().position() - startPos) * t);
    }
}

void AiAutoPatrolWithPoints::NextPoint() {
    startPos = transform().position();
    const int count = static_cast<int>(patrolPoints.size());
    if (count == 0) {
        targetPoint.Reset();
        return;
    }
    // Redrawing can only end if some entry differs from the current waypoint.
    const engine::GameObject* current = targetPoint.Get();
    const bool anyOther = std::any_of(
        patrolPoints.begin(), patrolPoints.end(),
        [current](const engine::Ref<engine::GameObject>& p) { return p.Get() != current; });
    if (!anyOther) {
        return;
    }
    for (;;) {
        const int index = engine().random().Range(0, count);
        const engine::Ref<engine::GameObject>& drawn =
            patrolPoints[static_cast<std::size_t>(index)];
        // Objects are compared, not indices, so a second entry for the current waypoint is
        // rejected too.
        if (drawn.Get() != current) {
            targetPoint = drawn;
            return;
        }
    }
}
