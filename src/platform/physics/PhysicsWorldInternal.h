#pragma once
// The calls on a PhysicsWorld that only the engine makes: the physics components keep their
// proxies current, the Physics façade asks its queries, navigation reads the static
// geometry, the editor draws the shapes. Game code never includes this header.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Physics.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class CharacterController;
class Collider;
class PhysicsDebugDraw;
class PhysicsWorld;
class Rigidbody;

struct PhysicsWorldInternal {
    // Called by Collider.
    static void AddCollider(PhysicsWorld& world, Collider& collider);
    static void RemoveCollider(PhysicsWorld& world, Collider& collider);

    // Called by Rigidbody.
    static void BodyChanged(PhysicsWorld& world, Rigidbody& body);
    static Vec3 BodyVelocity(const PhysicsWorld& world, const Rigidbody& body);
    static void SetBodyVelocity(PhysicsWorld& world, Rigidbody& body, Vec3 v);
    static Vec3 BodyAngularVelocity(const PhysicsWorld& world, const Rigidbody& body);
    static void SetBodyAngularVelocity(PhysicsWorld& world, Rigidbody& body, Vec3 v);

    // Called by CharacterController: moves it by `motion` (metres); the CollisionFlags met.
    static std::uint32_t MoveCharacter(PhysicsWorld& world, CharacterController& controller,
                                       Vec3 motion);
    // Queues a move for the solve after the behaviours' step (CharacterController::QueueMove).
    static void QueueCharacterMove(PhysicsWorld& world, CharacterController& controller,
                                   Vec3 motion);

    // Called by Physics. Nearest hit within maxDistance on the layers of `layerMask`.
    static std::optional<RaycastHit> Raycast(PhysicsWorld& world, Vec3 origin, Vec3 direction,
                                             float maxDistance, std::uint32_t layerMask,
                                             QueryTriggerInteraction triggers);
    // Each ray of `rays` as Raycast, on the job system's threads.
    static void Raycasts(PhysicsWorld& world, std::span<RaycastQuery> rays);
    // Colliders whose shape overlaps the sphere (by bounds for meshes).
    static std::vector<Collider*> OverlapSphere(PhysicsWorld& world, Vec3 center, float radius,
                                                std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers);
    // The same into `out` (emptied first, its room kept).
    static void OverlapSphere(PhysicsWorld& world, Vec3 center, float radius,
                              std::uint32_t layerMask, QueryTriggerInteraction triggers,
                              std::vector<Collider*>& out);

    // Called by NavigationWorld: triangles of the static, solid colliders on `layerMask`.
    static void CollectStaticGeometry(PhysicsWorld& world, std::uint32_t layerMask,
                                      std::vector<Vec3>& vertices, std::vector<int>& indices);

    // Called by the editor's debug drawing: every shape on our grid.
    static void DebugDraw(PhysicsWorld& world, PhysicsDebugDraw& draw);

    // Called by the fixed-step hook: one simulation step of `dt` seconds with contact
    // delivery (nothing for dt <= 0).
    static void Step(PhysicsWorld& world, float dt);
};

}  // namespace engine
