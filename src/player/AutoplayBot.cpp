#include "player/AutoplayBot.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "player/Character.h"
#include "world/GameWorld.h"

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
}

void AutoplayBot::PickWaypoint(engine::Vec3 from) {
    engine::Random& random = engine().random();
    waypoint = {random.Range(-arenaHalfSize, arenaHalfSize), 0.0f,
                random.Range(-arenaHalfSize, arenaHalfSize)};
    hasWaypoint = true;
    bestDistance = engine::Magnitude(engine::Vec3(waypoint.x - from.x, 0.0f, waypoint.z - from.z));
    sinceProgress = 0.0f;
}

void AutoplayBot::OnFrame() {
    engine::Input& input = engine::Input::Of(engine());
    const GameWorld* world = GameWorld::Instance();
    if (!input.IsAutoplay() || world == nullptr || !world->player) {
        return;
    }
    const float dt = engine().time().deltaTime;
    const engine::Vec3 at = world->player->transform().position();
    const engine::Vec3 toWaypoint(waypoint.x - at.x, 0.0f, waypoint.z - at.z);
    const float distance = engine::Magnitude(toWaypoint);
    if (distance < bestDistance - 1.0f) {
        bestDistance = distance;
        sinceProgress = 0.0f;
    } else {
        sinceProgress += dt;
    }
    if (!hasWaypoint || distance < waypointReach || sinceProgress > stuckSeconds) {
        PickWaypoint(at);
        return;
    }
    // The move stick is read relative to the camera: express the wanted world direction in
    // the camera's flattened axes.
    const engine::Camera* camera = engine::Camera::Main(engine());
    const engine::Vec3 f =
        camera != nullptr ? Flat(camera->transform().forward()) : engine::Forward();
    const engine::Vec3 r = camera != nullptr ? Flat(camera->transform().right()) : engine::Right();
    const engine::Vec3 d = toWaypoint / distance;
    input.FeedStick(engine::JoystickRole::Move, {glm::dot(d, r), glm::dot(d, f)}, true);

    aimAngle += aimTurnSpeed * dt;
    const float radians = aimAngle * engine::kDeg2Rad;
    input.FeedStick(engine::JoystickRole::Aim, {std::cos(radians), std::sin(radians)}, true);
}
