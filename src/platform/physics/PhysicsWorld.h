#pragma once
// The physics of one engine: Bullet for bodies and contacts, stepped in the fixed step, and
// our own grid of shapes for rays and character moves. Colliders join while they run; moves
// made by code (transform writes, layer changes) are picked up at the next step. Contacts
// are delivered after the step to every running component of both objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class CharacterController;
class PhysicsDebugDraw;
class Rigidbody;

class PhysicsWorld : public EngineExtension {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    static PhysicsWorld& Of(Engine& engine) { return engine.Extension<PhysicsWorld>(); }

    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

    Vec3 gravity() const;
    void SetGravity(Vec3 g);
    // What QueryTriggerInteraction::UseGlobal means.
    bool queriesHitTriggers = true;

    // Raycasts and character moves run on our own grid of shapes; Library sends them to
    // Bullet's general ray test and convex sweep instead (slower; kept for comparison in
    // the benchmarks; character moves there slide but do not climb steps).
    enum class QueryPath { Own, Library };
    QueryPath queryPath = QueryPath::Own;

    // Nearest hit within maxDistance on the layers of `layerMask`.
    std::optional<RaycastHit> Raycast(
        Vec3 origin, Vec3 direction, float maxDistance,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders whose shape overlaps the sphere (by bounds for meshes).
    std::vector<Collider*> OverlapSphere(
        Vec3 center, float radius, std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Triangles of the static, solid colliders on `layerMask` (for the navigation mesh).
    void CollectStaticGeometry(std::uint32_t layerMask, std::vector<Vec3>& vertices,
                               std::vector<int>& indices);
    // Bumps whenever a static solid collider joins, leaves or moves.
    std::uint64_t staticRevision() const;

    void DebugDraw(PhysicsDebugDraw& draw);

    // One simulation step of `dt` seconds with contact delivery; the fixed-step hook calls it.
    void Step(float dt);
    int stepCount() const;
    // Colliders in the world, and the collision objects Bullet holds for them (static
    // colliders, triggers and bodies; characters live on our grid only).
    int colliderCount() const;
    int libraryObjectCount() const;

    // Called by the physics components.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void BodyChanged(Rigidbody& body);
    std::uint32_t MoveCharacter(CharacterController& controller, Vec3 motion);
    Vec3 BodyVelocity(const Rigidbody& body) const;
    void SetBodyVelocity(Rigidbody& body, Vec3 v);
    Vec3 BodyAngularVelocity(const Rigidbody& body) const;
    void SetBodyAngularVelocity(Rigidbody& body, Vec3 v);

    struct Impl;

  private:
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
