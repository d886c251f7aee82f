#include "bot/AutoplayBot.h"

#include <cmath>

#include "enemies/AiController.h"
#include "items/DropElement.h"
#include "items/SupplyBox.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "player/Character.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"
#include "world/TagDef.h"

namespace {

constexpr int kLookEvery = 15;  // frames between two looks for loot
constexpr const char* kPickupLayer = "Pickup";

engine::Vec3 Flat(engine::Vec3 v) {
    return engine::Normalized({v.x, 0.0f, v.z});
}

float GroundDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine) : owner(engine) {
    // After the input module's own step, so the sticks it fed count this frame.
    engine::Input::Of(engine);
    hookId = engine.AddHook(engine::FramePhase::Input, [this] { Step(); });
}

AutoplayBot::~AutoplayBot() {
    owner.RemoveHook(hookId);
}

void AutoplayBot::PickWaypoint(engine::Vec3 from) {
    engine::Random& random = owner.random();
    waypoint = {random.Range(-arenaHalfSize, arenaHalfSize), 0.0f,
                random.Range(-arenaHalfSize, arenaHalfSize)};
    hasWaypoint = true;
    bestDistance = GroundDistance(waypoint, from);
    sinceProgress = 0.0f;
}

void AutoplayBot::FeedMove(engine::Vec3 d) {
    // The move stick is read relative to the camera: express the wanted world direction in
    // the camera's flattened axes.
    const engine::Camera* camera = engine::Camera::Main(owner);
    const engine::Vec3 f =
        camera != nullptr ? Flat(camera->transform().forward()) : engine::Forward();
    const engine::Vec3 r = camera != nullptr ? Flat(camera->transform().right()) : engine::Right();
    engine::Input::Of(owner).FeedStick(engine::JoystickRole::Move, {glm::dot(d, r), glm::dot(d, f)},
                                       true);
}

void AutoplayBot::FeedAim(engine::Vec2 direction, bool holding) {
    engine::Input::Of(owner).FeedStick(engine::JoystickRole::Aim, direction, holding);
}

void AutoplayBot::Look(engine::Vec3 at) {
    const void* scene = &owner.scene();
    if (scene != sceneSeen) {
        // Once per scene: the supply box, if the scene has one.
        sceneSeen = scene;
        supplyBox = nullptr;
        for (const auto& object : owner.scene().objects()) {
            if (object->GetComponent<SupplyBox>() != nullptr) {
                supplyBox = object.get();
                break;
            }
        }
    }
    if (--lookIn > 0 && loot && loot->activeInHierarchy()) {
        return;
    }
    lookIn = kLookEvery;
    loot = nullptr;
    const int layer = engine::Physics::NameToLayer(kPickupLayer);
    if (layer < 0) {
        return;
    }
    float nearest = lootRadius;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(at, lootRadius, 1u << static_cast<unsigned>(layer),
                                        engine::QueryTriggerInteraction::Collide)) {
        engine::GameObject& object = collider->gameObject();
        const float distance = GroundDistance(object.transform().position(), at);
        if (object.GetComponent<DropElement>() != nullptr && distance < nearest) {
            nearest = distance;
            loot = &object;
        }
    }
}

void AutoplayBot::Step() {
    engine::Input& input = engine::Input::Of(owner);
    const GameWorld* world = GameWorld::Instance();
    if (!input.IsAutoplay() || world == nullptr || !world->player) {
        return;
    }
    const float dt = owner.time().deltaTime;
    const engine::Vec3 at = world->player->transform().position();
    Look(at);

    // The nearest living zombie, and a push away from every zombie inside the keep-away ring.
    float nearest = seekRadius;
    engine::Vec3 toNearest{0.0f};
    engine::Vec3 away{0.0f};
    for (const engine::GameObject* object : owner.scene().ObjectsWithTag(TagDef::Enemy)) {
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
        if (distance < keepAwayDistance && distance > 0.001f) {
            away -= offset / distance * (keepAwayDistance - distance);
        }
    }

    if (engine::Magnitude(away) > 0.0f) {
        // Back off at an angle, so the retreat circles the horde instead of ending in a
        // corner; near a wall, lean back toward the middle of the arena.
        const engine::Vec3 back = engine::Normalized(away);
        engine::Vec3 move = back + engine::Vec3(-back.z, 0.0f, back.x) * 0.8f;
        const float margin = arenaHalfSize - 3.0f;
        if (std::abs(at.x) > margin || std::abs(at.z) > margin) {
            move += Flat(-at) * 1.5f;
        }
        FeedAim({0.0f, 0.0f}, false);
        FeedMove(engine::Normalized(move));
        hasWaypoint = false;
        return;
    }
    if (loot) {
        FeedAim({0.0f, 0.0f}, false);
        FeedMove(Flat(loot->transform().position() - at));
        hasWaypoint = false;
        return;
    }
    if (nearest < seekRadius) {
        // Auto-aim turns the soldier and fires; the aim stick stays free.
        FeedAim({0.0f, 0.0f}, false);
        FeedMove(nearest > engageDistance ? toNearest / nearest : engine::Vec3(0.0f));
        hasWaypoint = false;
        return;
    }
    const Quorvel::WaveManager* waves = world->waveManager.Get();
    if (supplyBox && waves != nullptr && waves->DayTime() == day_time_day) {
        // By day, wait at the supply box (where the shop is).
        const engine::Vec3 box = supplyBox->transform().position();
        FeedAim({0.0f, 0.0f}, false);
        FeedMove(GroundDistance(box, at) > boxReach ? Flat(box - at) : engine::Vec3(0.0f));
        hasWaypoint = false;
        return;
    }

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
    FeedMove(toWaypoint / distance);

    aimAngle += aimTurnSpeed * dt;
    const float radians = aimAngle * engine::kDeg2Rad;
    FeedAim({std::cos(radians), std::sin(radians)}, true);
}
