#pragma once
// An actor's perception: is a target inside a sector in front of it, within a radius, and not
// hidden behind walls? Sector angles are full opening angles in degrees; distances are
// measured on the ground plane. A test costs at most two raycasts and allocates nothing.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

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

    // For ZombieRays: appends this frame's two sight rays toward `target` (the full-radius ray
    // over the largest of the radii, and the head ray); false, adding none, when the target
    // stands beyond every radius. KeepSight takes their results back.
    bool PlanSight(const engine::Transform& target, int frame,
                   std::vector<engine::RaycastQuery>& rays);
    void KeepSight(const engine::RaycastQuery* planned);

  private:
    // The batch's sight rays of one frame, from `eye` toward `point`.
    struct Sight {
        int frame = -1;  // -1: none kept
        int plannedFrame = -1;
        engine::Vec3 eye{0.0f};
        engine::Vec3 point{0.0f};
        float radius = 0.0f;  // the full ray's length
        bool hit = false;     // the full ray hit, `distance` away
        float distance = 0.0f;
        bool headBlocked = false;
    };
    // This frame's kept rays when they were cast from `eye` to `point` at least `radius` far
    // (the frame's batch cast first if it was not yet); nullptr otherwise.
    const Sight* KeptSight(engine::Vec3 eye, engine::Vec3 point, float radius) const;
    Sight sight;
};

}  // namespace Quorvel
