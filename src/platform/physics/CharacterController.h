#pragma once
// An upright capsule moved by code: Move(motion) collides with static colliders and other
// character controllers, slides along them, climbs steps up to `stepOffset` and slopes up to
// `slopeLimit` degrees, and never ends inside one. Disabled, it neither moves nor blocks.

#include <cstdint>

#include "platform/physics/Collider.h"

namespace engine {

class PhysicsWorld;

// Which sides of the capsule touched something during the last Move.
enum CollisionFlags : std::uint32_t {
    CollisionFlagsNone = 0,
    CollisionFlagsSides = 1,
    CollisionFlagsAbove = 2,
    CollisionFlagsBelow = 4,
};

class CharacterController final : public Collider {
    NF_COMPONENT(CharacterController)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    ColliderGeometry WorldGeometry() const override;
    void OnEnable() override;
    void OnDisable() override;

    // Moves by `motion` (world units) now; returns the CollisionFlags bits of this move.
    std::uint32_t Move(Vec3 motion);
    // Moves by `motion` once every behaviour has stepped (FramePhase::Settle), solved with the
    // other moves queued this frame: each against the world as it stands then, none seeing
    // another's, and applied in the order they were queued. Whatever the job system's thread
    // count, the same moves. velocity(), isGrounded() and collisionFlags() tell of it from then.
    // Two queued movers walking into each other may end the frame overlapping a little; their
    // next moves push them apart.
    void QueueMove(Vec3 motion);
    // Speed of the last move: its displacement over the frame time.
    Vec3 velocity() const { return lastVelocity; }
    bool isGrounded() const { return grounded; }
    std::uint32_t collisionFlags() const { return lastFlags; }

    float slopeLimit = 45.0f;  // degrees of the steepest walkable ground [Limit: 0 to 90]
    float stepOffset = 0.3f;   // metres it steps up [Limit: 0 <= stepOffset <= kMaxSize]
    float radius = 0.5f;       // metres [Limit: 0 < radius <= kMaxSize]
    float height = 2.0f;       // metres [Limit: 2 radius <= height <= kMaxSize]

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldInternal;
    // The engine's physics world while running, so a move looks nothing up.
    PhysicsWorld* world = nullptr;
    Vec3 lastVelocity{0.0f};
    bool grounded = false;
    std::uint32_t lastFlags = CollisionFlagsNone;
};

}  // namespace engine
