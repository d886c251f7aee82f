#pragma once
// An actor's perception: is a target inside a sector in front of it, within a radius, and not
// hidden behind walls? Sector angles are full opening angles in degrees; distances are
// measured on the ground plane. A test costs at most two raycasts and allocates nothing.

#include <cstdint>

#include "platform/core/Component.h"

namespace Quorvel {

class Sense : public engine::Behaviour {
    NF_COMPONENT(Sense)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    // Sight is always blocked by the "Obstacle" and "Wall" layers, whatever the scene held.
    void OnCreate() override;

    // The transform to watch, or nullptr; valid for the current call only.
    virtual engine::Transform* FindTarget();
    virtual bool DetectTargetInSenseView(const engine::Transform* target) const;
    virtual bool DetectTargetInAttackField(const engine::Transform* target) const;
    // Uses the attack angle with the near-by radius.
    virtual bool DetectTargetNearBy(const engine::Transform* target) const;

    // Inside the sector (a target exactly on its edge is outside, one exactly on the radius
    // inside) and seen by at least one of two rays: toward the target's origin over the full
    // radius, and toward its head 1.5 above its origin. False for no target.
    bool DetectTargetInArea(const engine::Transform* target, float detectAngle,
                            float detectRadius) const;

    float heightOffset = 0.0f;  // eye height above the object's origin, along world up
    float senseDetectRadius = 10.0f;
    float senseDetectAngle = 270.0f;  // 0..360
    float attackDetectRadius = 1.8f;
    float attackDetectAngle = 160.0f;  // 0..360; also the near-by test's angle
    float attackDamageRadius = 2.0f;
    float attackDamageAngle = 270.0f;  // 0..360
    float nearByDetectRadius = 3.0f;   // 0..10
    std::uint32_t viewBlockerLayerMask = 0;
};

}  // namespace Quorvel
