#pragma once
// The built-in bot of --autoplay runs: walks the player from one random point of the arena to
// the next (a new one when it gets there or stops making progress) and sweeps the aim stick
// round, by feeding the two sticks as a script would. Does nothing in ordinary play.

#include "platform/core/Component.h"

class AutoplayBot : public engine::Behaviour {
    NF_COMPONENT(AutoplayBot)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnFrame() override;

    float arenaHalfSize = 26.0f;  // waypoints are drawn in [-half, half] on x and z
    float waypointReach = 1.0f;   // units: close enough to take the next waypoint
    float stuckSeconds = 1.5f;    // without a unit of progress for this long, give up on it
    float aimTurnSpeed = 60.0f;   // degrees per second the aim stick sweeps

  private:
    void PickWaypoint(engine::Vec3 from);

    bool hasWaypoint = false;
    engine::Vec3 waypoint{0.0f};
    float bestDistance = 0.0f;
    float sinceProgress = 0.0f;
    float aimAngle = 0.0f;
};
