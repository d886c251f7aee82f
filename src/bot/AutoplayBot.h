#pragma once
// The built-in player of --autoplay runs (demos, soak runs, end-to-end tests). It is no part of
// the game's scenes: the executable installs it on the engine, and it plays the game scene as a
// person would, through the two sticks only. It backs off in a circle from zombies that come
// too close (leaning away from walls), walks over loot lying near, closes in on the nearest
// living zombie while leaving the aim stick free so auto-aim turns the soldier and fires, by
// day waits at the supply box, and otherwise walks between random points sweeping its aim.

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
}

class AutoplayBot : public engine::EngineExtension {
  public:
    explicit AutoplayBot(engine::Engine& engine);
    ~AutoplayBot() override;

    // Puts the bot on the engine (once); it acts only in runs started with --autoplay.
    static AutoplayBot& Install(engine::Engine& engine) { return engine.Extension<AutoplayBot>(); }

    float arenaHalfSize = 26.0f;    // waypoints are drawn in [-half, half] on x and z
    float waypointReach = 1.0f;     // units: close enough to take the next waypoint
    float stuckSeconds = 1.5f;      // without a unit of progress for this long, give up on it
    float aimTurnSpeed = 60.0f;     // degrees per second the aim stick sweeps
    float seekRadius = 40.0f;       // units: zombies nearer than this are sought out
    float engageDistance = 6.5f;    // units: walks toward the nearest zombie until this close
    float keepAwayDistance = 4.5f;  // units: backs off from zombies nearer than this
    float lootRadius = 14.0f;       // units: pick-ups nearer than this are walked over
    float boxReach = 1.2f;          // units: close enough to the supply box to wait there

  private:
    void Step();
    // The scene's supply box and the loot near the soldier, looked for again after a scene
    // change and every few frames respectively.
    void Look(engine::Vec3 at);
    void PickWaypoint(engine::Vec3 from);
    // Walks toward world direction d (horizontal, unit length or zero).
    void FeedMove(engine::Vec3 d);
    void FeedAim(engine::Vec2 direction, bool holding);

    engine::Engine& owner;
    int hookId = 0;
    const void* sceneSeen = nullptr;
    engine::Ref<engine::GameObject> supplyBox;
    engine::Ref<engine::GameObject> loot;
    int lookIn = 0;  // frames until the loot is looked for again
    bool hasWaypoint = false;
    engine::Vec3 waypoint{0.0f};
    float bestDistance = 0.0f;
    float sinceProgress = 0.0f;
    float aimAngle = 0.0f;
};
