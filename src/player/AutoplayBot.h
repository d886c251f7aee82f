#pragma once
// The built-in bot of --autoplay runs: seeks out the nearest living zombie, keeps its distance
// from it (backing off in a circle when zombies come close, so it is not cornered) and leaves
// the aim stick free so auto-aim turns the soldier and fires; with no zombie in reach it walks
// between random points of the arena and sweeps the aim stick round. It feeds the two sticks
// as a script would and does nothing in ordinary play.

#include "platform/core/Component.h"

class AutoplayBot : public engine::Behaviour {
    NF_COMPONENT(AutoplayBot)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnFrame() override;

    float arenaHalfSize = 26.0f;    // waypoints are drawn in [-half, half] on x and z
    float waypointReach = 1.0f;     // units: close enough to take the next waypoint
    float stuckSeconds = 1.5f;      // without a unit of progress for this long, give up on it
    float aimTurnSpeed = 60.0f;     // degrees per second the aim stick sweeps
    float seekRadius = 40.0f;       // units: zombies nearer than this are sought out
    float engageDistance = 6.5f;    // units: walks toward the nearest zombie until this close
    float keepAwayDistance = 4.5f;  // units: backs off from zombies nearer than this

  private:
    void PickWaypoint(engine::Vec3 from);
    // Walks toward world direction d (horizontal, unit length or zero).
    void FeedMove(engine::Vec3 d);

    bool hasWaypoint = false;
    engine::Vec3 waypoint{0.0f};
    float bestDistance = 0.0f;
    float sinceProgress = 0.0f;
    float aimAngle = 0.0f;
};
