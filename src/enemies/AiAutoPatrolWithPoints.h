#pragma once
// Moves its object back and forth between randomly chosen waypoints in straight lines at
// constant speed, one leg per moveTime; never picks the current waypoint twice in a row.

#include <vector>

#include "platform/core/Component.h"

class AiAutoPatrolWithPoints : public engine::Behaviour {
    NF_COMPONENT(AiAutoPatrolWithPoints)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    // Past moveTime a new leg starts (without moving that frame); otherwise the object is
    // placed along the leg toward the waypoint's current position. Rotation is left alone.
    void OnFrame() override;

    float moveTime = 5.0f;  // seconds per leg
    std::vector<engine::Ref<engine::GameObject>> patrolPoints;

  private:
    // A new leg from here to a waypoint other than the current one; no waypoints, no target.
    // When every entry is the current waypoint, that waypoint stays the target.
    void NextPoint();

    float elapsedTime = 0.0f;
    engine::Vec3 startPos{0.0f};
    engine::Ref<engine::GameObject> targetPoint;
};
