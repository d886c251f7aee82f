/*
 * Decides whether a target lies in a sector and in view, with the cheap tests first: ground
 * distance, then angle, then rays. The three DetectTarget tests differ in the angle and radius
 * they hand to DetectTargetInArea. Its rays may come from the frame's batch: ZombieRays has
 * PlanSight queue a pair, casts them and passes the results to KeepSight, which stores them in
 * `sight`, and KeptSight hands them to a test that matches. A test that gets none casts its own.
 */
#include "enemies/Sense.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "enemies/ZombieRays.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"
#include "world/LayerNames.h"

namespace Quorvel {
namespace {

constexpr float kMinLength = 0.00001f;
constexpr float kHeadHeight = 1.5f;

// A vector too short to have a dependable direction becomes zero, which also avoids dividing by
// zero.
engine::Vec3 UnitOrZero(engine::Vec3 v, float length) {
    return length > kMinLength ? v / length : engine::Vec3(0.0f);
}

}  // namespace

void Sense::Reflect(engine::FieldVisitor& v) {
    v("heightOffset", heightOffset);
    v("senseDetectRadius", senseDetectRadius, {.min = 0});
    v("senseDetectAngle", senseDetectAngle, {.min = 0, .max = 360});
    v("attackDetectRadius", attackDetectRadius, {.min = 0});
    v("attackDetectAngle", attackDetectAngle, {.min = 0, .max = 360});
    v("attackDamageRadius", attackDamageRadius, {.min = 0});
    v("attackDamageAngle", attackDamageAngle, {.min = 0, .max = 360});
    v("nearByDetectRadius", nearByDetectRadius, {.min = 0, .max = 10});
}

void Sense::OnCreate() {
    // The two layers looked up one by one (short names, no list built for every zombie made);
    // an unknown one is refused by GetMask, naming it.
    const int obstacle = engine::Physics::NameToLayer(std::string(LayerNames::Obstacle));
    const int wall = engine::Physics::NameToLayer(std::string(LayerNames::Wall));
    if (obstacle < 0 || wall < 0) {
        viewBlockerLayerMask = engine::Physics::GetMask(
            {std::string(LayerNames::Obstacle), std::string(LayerNames::Wall)});
        return;
    }
    // A layer number is a bit position in the mask: layers 8 and 9, for example, would give 0x300.
    viewBlockerLayerMask =
        (1u << static_cast<unsigned>(obstacle)) | (1u << static_cast<unsigned>(wall));
}

engine::Transform* Sense::FindTarget() {
    return nullptr;
}

bool Sense::DetectTargetInSenseView(const engine::Transform* target) const {
    return DetectTargetInArea(target, senseDetectAngle, senseDetectRadius);
}

bool Sense::DetectTargetInAttackField(const engine::Transform* target) const {
    return DetectTargetInArea(target, attackDetectAngle, attackDetectRadius);
}

bool Sense::DetectTargetNearBy(const engine::Transform* target) const {
    return DetectTargetInArea(target, attackDetectAngle, nearByDetectRadius);
}

bool Sense::DetectTargetInArea(const engine::Transform* target, float detectAngle,
                               float detectRadius) const {
    if (target == nullptr) {
        return false;
    }
    const engine::Vec3 eye = transform().position() + engine::Up() * heightOffset;
    const engine::Vec3 point = target->position();

    // Height difference does not count.
    const engine::Vec3 ground(point.x - eye.x, 0.0f, point.z - eye.z);
    const float groundSqr = ground.x * ground.x + ground.z * ground.z;
    if (groundSqr > detectRadius * detectRadius) {
        return false;
    }
    const engine::Vec3 groundDir = UnitOrZero(ground, std::sqrt(groundSqr));
    // The sector opens to both sides of forward, so half the angle is compared: 160 degrees gives
    // cos 80, about 0.17, and 270 gives cos 135, about -0.71, which lets in targets partly behind.
    const float edge = std::cos(detectAngle * 0.5f * engine::kPi / 180.0f);
    // A target straight above or below has a zero ground direction and a dot product of 0, so it
    // passes with an angle of 270 but not with 160.
    if (engine::Dot(groundDir, transform().forward()) <= edge) {
        return false;
    }

    // One clear ray is enough. Ray A runs the full radius, so a blocker behind the target
    // counts for it. The frame's batch may have cast both already (a hit within the longer
    // ray's length is a hit within this one's exactly when it lies no further than the radius).
    const Sight* kept = KeptSight(eye, point, detectRadius);
    const engine::Vec3 toTarget = point - eye;
    // The kept ray may be 10 long while this test's radius is 1.8: a hit at 5 then does not block,
    // one at 1.5 does.
    const bool blockedA =
        kept != nullptr ? kept->hit && kept->distance <= detectRadius
                        : engine::Physics::Raycast(
                              eye, UnitOrZero(toTarget, engine::Magnitude(toTarget)), detectRadius,
                              viewBlockerLayerMask, engine::QueryTriggerInteraction::Ignore)
                              .has_value();
    if (!blockedA) {
        return true;
    }
    // The head ray ends at the head whatever the radius, so its kept result needs no distance
    // check.
    if (kept != nullptr) {
        return !kept->headBlocked;
    }
    const engine::Vec3 toHead = point + engine::Up() * kHeadHeight - eye;
    const float headDistance = engine::Magnitude(toHead);
    return !engine::Physics::Raycast(eye, UnitOrZero(toHead, headDistance), headDistance,
                                     viewBlockerLayerMask, engine::QueryTriggerInteraction::Ignore)
                .has_value();
}

const Sense::Sight* Sense::KeptSight(engine::Vec3 eye, engine::Vec3 point, float radius) const {
    engine::Engine* running = gameObject().engine();
    if (running == nullptr || !running->InFrame()) {
        return nullptr;
    }
    const int now = running->time().frameCount;
    // Nothing kept for this frame yet. If the batch has already gone out, this sense was not
    // served by it and the caller casts its own rays. Otherwise Prepare casts it now and may call
    // KeepSight on this very object, which is why `sight.frame` is read again although this method
    // is const.
    if (sight.frame != now) {
        ZombieRays& rays = ZombieRays::Of(*running);
        if (rays.castFrame() == now) {
            return nullptr;
        }
        rays.Prepare();
        if (sight.frame != now) {
            return nullptr;
        }
    }
    // The negated comparison also refuses a NaN radius. Positions are compared exactly: once the
    // eye or the target has moved since the batch, its results no longer describe this test.
    if (!(radius > 0.0f) || radius > sight.radius || eye != sight.eye || point != sight.point) {
        return nullptr;
    }
    return &sight;
}

bool Sense::PlanSight(const engine::Transform& target, int frame,
                      std::vector<engine::RaycastQuery>& rays) {
    // The largest radius lets one ray serve the tests with smaller ones; the default radii give
    // 10.
    const float radius =
        std::max({senseDetectRadius, attackDetectRadius, attackDamageRadius, nearByDetectRadius});
    const engine::Vec3 eye = transform().position() + engine::Up() * heightOffset;
    const engine::Vec3 point = target.position();
    const float gx = point.x - eye.x;
    const float gz = point.z - eye.z;
    if (!(radius > 0.0f) || gx * gx + gz * gz > radius * radius) {
        return false;
    }
    const engine::Vec3 toTarget = point - eye;
    const engine::Vec3 toHead = point + engine::Up() * kHeadHeight - eye;
    const float headDistance = engine::Magnitude(toHead);
    // KeepSight reads the results by position, so the full ray must be added first and the head
    // ray second.
    rays.push_back({eye, UnitOrZero(toTarget, engine::Magnitude(toTarget)), radius,
                    viewBlockerLayerMask, engine::QueryTriggerInteraction::Ignore});
    rays.push_back({eye, UnitOrZero(toHead, headDistance), headDistance, viewBlockerLayerMask,
                    engine::QueryTriggerInteraction::Ignore});
    // Only `plannedFrame` is set here; `sight.frame` follows in KeepSight, so KeptSight cannot
    // take a ray that is planned but not yet cast for a result.
    sight.plannedFrame = frame;
    sight.eye = eye;
    sight.point = point;
    sight.radius = radius;
    return true;
}

// `planned` points at the first of this sense's two neighbouring queries, after they were cast.
void Sense::KeepSight(const engine::RaycastQuery* planned) {
    sight.frame = sight.plannedFrame;
    sight.hit = planned[0].hit;
    sight.distance = planned[0].distance;
    sight.headBlocked = planned[1].hit;
}

}  // namespace Quorvel
