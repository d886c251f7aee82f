/*
 * Builds an upright world-space capsule from the component's settings and hands its moves to the
 * physics world. OnEnable caches the world pointer and OnDisable clears it; immediate and queued
 * moves both depend on it.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/ColliderMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldInternal.h"

namespace engine {

void CharacterController::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("slopeLimit", slopeLimit, {.min = 0, .max = 90});
    v("stepOffset", stepOffset, {.min = 0, .max = kMaxSize});
    v("radius", radius, {.max = kMaxSize});
    v("height", height, {.max = kMaxSize});
}

std::string CharacterController::Validate() const {
    if (isTrigger) {
        return ErrorPrefix() + "a character controller cannot be a trigger";
    }
    return ValidateCapsule(ErrorPrefix(), radius, height);
}

ColliderGeometry CharacterController::WorldGeometry() const {
    // Always upright, whatever the object's rotation; scaled like the capsule collider.
    const Transform& t = transform();
    // Mirrored objects have negative scale, which would otherwise turn the radius and height
    // negative.
    const Vec3 scale = glm::abs(t.lossyScale());
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.center = t.TransformPoint(center);
    g.radius = std::max(radius * std::max(scale.x, scale.z), 1e-4f);
    // Distance from the centre to each cap's centre: height 2 and radius 0.5 at scale 1 give 0.5.
    // Scale (2, 1, 1) gives radius 1 and half 0, a sphere; the clamp keeps the segment from
    // inverting.
    const float half = std::max(height * scale.y * 0.5f - g.radius, 0.0f);
    g.segmentA = g.center - Up() * half;
    g.segmentB = g.center + Up() * half;
    return g;
}

void CharacterController::OnEnable() {
    Collider::OnEnable();
    world = &PhysicsWorld::Of(engine());
}

void CharacterController::OnDisable() {
    world = nullptr;
    Collider::OnDisable();
}

std::uint32_t CharacterController::Move(Vec3 motion) {
    // A refused move returns the same value as one that touched nothing.
    if (!IsRunning() || world == nullptr) {
        return CollisionFlagsNone;
    }
    return PhysicsWorldInternal::MoveCharacter(*world, *this, motion);
}

void CharacterController::QueueMove(Vec3 motion) {
    // When not running, the motion is dropped, not kept for later.
    if (IsRunning() && world != nullptr) {
        PhysicsWorldInternal::QueueCharacterMove(*world, *this, motion);
    }
}

}  // namespace engine
