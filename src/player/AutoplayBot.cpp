/*
 * Plays the game by feeding the virtual sticks while input is in autoplay mode and a player
 * exists. Each frame OnFrame looks for the nearest living enemy within seekRadius. If there is
 * one, it retreats, holds or approaches and leaves aiming free; otherwise it walks between random
 * waypoints while sweeping the aim. Both paths steer through FeedMove, which takes a world
 * direction.
 */
#include "player/AutoplayBot.h"

#include <cmath>

#include "enemies/AiController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/Character.h"
#include "world/GameWorld.h"
#include "world/TagDef.h"

namespace {

engine::Vec3 Flat(engine::Vec3 v) {
    return engine::Normalized({v.x, 0.0f, v.z});
}

}  // namespace

void AutoplayBot::Reflect(engine::FieldVisitor& v) {
    v("arenaHalfSize", arenaHalfSize, {.min = 0});
    v("waypointReach", waypointReach, {.min = 0.01});
    v("stuckSeconds", stuckSeconds, {.min = 0.01});
    v("aimTurnSpeed", aimTurnSpeed);
    v("seekRadius", seekRadius, {.min = 0});
    v("engageDistance", engageDistance, {.min = 0});
    v("keepAwayDistance", keepAwayDistance, {.min = 0});
}

void AutoplayBot::PickWaypoint(engine::Vec3 from) {
    engine::Random& random = engine().random();
    waypoint = {random.Range(-arenaHalfSize, arenaHalfSize), 0.0f,
                random.Range(-arenaHalfSize, arenaHalfSize)};
    hasWaypoint = true;
    // Progress is measured from here, so the distance and the timer start afresh with each
    // waypoint.
    bestDistance = engine::Magnitude(engine::Vec3(waypoint.x - from.x, 0.0f, waypoint.z - from.z));
    sinceProgress = 0.0f;
}

void AutoplayBot::FeedMove(engine::Vec3 d) {
    // The move stick is read relative to the camera: express the wanted world direction in
    // the camera's flattened axes.
    const engine::Camera* camera = engine::Camera::Main(engine());
    const engine::Vec3 f =
        camera != nullptr ? Flat(camera->transform().forward()) : engine::Forward();
    const engine::Vec3 r = camera != nullptr ? Flat(camera->transform().right()) : engine::Right();
    // The dot products undo the camera-relative mapping in ActorBrain::CalculateMoveDir: a wish
    // along the camera's forward becomes stick (0, 1).
    engine::Input::Of(engine()).FeedStick(engine::JoystickRole::Move,
                                          {glm::dot(d, r), glm::dot(d, f)}, true);
}

void AutoplayBot::OnFrame() {
    engine::Input& input = engine::Input::Of(engine());
    const GameWorld* world = GameWorld::Instance();
    if (!input.IsAutoplay() || world == nullptr || !world->player) {
        return;
    }
    const float dt = engine().time().deltaTime;
    const engine::Vec3 at = world->player->transform().position();

    // The nearest living zombie, and a push away from every zombie inside the keep-away ring.
    float nearest = seekRadius;
    engine::Vec3 toNearest{0.0f};
    engine::Vec3 away{0.0f};
    for (const engine::GameObject* object : engine().scene().ObjectsWithTag(TagDef::Enemy)) {
        if (!object->activeInHierarchy()) {
            continue;
        }
        const AiController* zombie = object->GetComponent<AiController>();
        if (zombie == nullptr || zombie->IsDeath()) {
            continue;
        }
        const engine::Vec3 p = object->transform().position();
        const engine::Vec3 offset(p.x - at.x, 0.0f, p.z - at.z);
        const float distance = engine::Magnitude(offset);
        if (distance < nearest) {
            nearest = distance;
            toNearest = offset;
        }
        // Closer enemies push harder: with a ring of 4, one at distance 1 adds a push of 3 and one
        // at 3 adds 1. The lower bound avoids dividing by zero.
        if (distance < keepAwayDistance && distance > 0.001f) {
            away -= offset / distance * (keepAwayDistance - distance);
        }
    }

    // nearest began at seekRadius, so a smaller value means an enemy was found.
    if (nearest < seekRadius) {
        // Auto-aim turns the soldier and fires; the aim stick stays free.
        input.FeedStick(engine::JoystickRole::Aim, {0.0f, 0.0f}, false);
        engine::Vec3 move{0.0f};
        if (engine::Magnitude(away) > 0.0f) {
            // Back off at an angle, so the retreat circles the horde instead of ending in a
            // corner; near a wall, lean back toward the middle of the arena.
            const engine::Vec3 back = engine::Normalized(away);
            // The sideways part is the retreat direction turned by 90 degrees; at 0.8 it bends the
            // path by about 39 degrees.
            move = back + engine::Vec3(-back.z, 0.0f, back.x) * 0.8f;
            const float margin = arenaHalfSize - 3.0f;
            if (std::abs(at.x) > margin || std::abs(at.z) > margin) {
                move += Flat(-at) * 1.5f;
            }
        } else if (nearest > engageDistance) {
            move = toNearest / nearest;
        }
        FeedMove(engine::Magnitude(move) > 0.0f ? engine::Normalized(move) : move);
        // Forces a new waypoint after the fight, because the old progress figures no longer fit
        // the player's position.
        hasWaypoint = false;
        return;
    }

    const engine::Vec3 toWaypoint(waypoint.x - at.x, 0.0f, waypoint.z - at.z);
    const float distance = engine::Magnitude(toWaypoint);
    // Only a gain of more than one unit counts: from a best of 10 the bot must get below 9 to
    // reset the timer, so jittering against an obstacle still counts as stuck.
    if (distance < bestDistance - 1.0f) {
        bestDistance = distance;
        sinceProgress = 0.0f;
    } else {
        sinceProgress += dt;
    }
    // Past this check distance is at least waypointReach, which keeps the division below away from
    // zero.
    if (!hasWaypoint || distance < waypointReach || sinceProgress > stuckSeconds) {
        PickWaypoint(at);
        return;
    }
    FeedMove(toWaypoint / distance);

    // The angle is in degrees and grows with frame time, so the sweep speed does not depend on the
    // frame rate.
    aimAngle += aimTurnSpeed * dt;
    const float radians = aimAngle * engine::kDeg2Rad;
    input.FeedStick(engine::JoystickRole::Aim, {std::cos(radians), std::sin(radians)}, true);
}
