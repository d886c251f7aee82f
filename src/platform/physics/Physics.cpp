/*
 * Forwards each static query to the engine that is current at the moment of the call. Ray and
 * sphere queries go on to that engine's physics world through PhysicsWorldInternal, while the
 * layer lookups need only its project settings. Nothing is cached here between calls.
 */
#include "platform/physics/Physics.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldInternal.h"

namespace engine {
namespace {

// Precondition of every function below: an engine must be current. Only the assert checks it, so
// builds with NDEBUG get no check.
Engine& Running() {
    Engine* engine = Engine::Current();
    assert(engine != nullptr && "Physics: no running engine");
    return *engine;
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           std::uint32_t layerMask,
                                           QueryTriggerInteraction triggers) {
    return PhysicsWorldInternal::Raycast(PhysicsWorld::Of(Running()), origin, direction,
                                         maxDistance, layerMask, triggers);
}

void Physics::Raycasts(std::span<RaycastQuery> rays) {
    PhysicsWorldInternal::Raycasts(PhysicsWorld::Of(Running()), rays);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                      std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    // A float as third argument selects the optional-returning overload, so this does not call
    // itself.
    std::optional<RaycastHit> found = Raycast(origin, direction, maxDistance, layerMask, triggers);
    // On a miss `hit` keeps whatever the caller had in it, so read it only after true.
    if (found) {
        hit = *found;
    }
    return found.has_value();
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorldInternal::OverlapSphere(PhysicsWorld::Of(Running()), center, radius,
                                               layerMask, triggers);
}

void Physics::OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                            QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
    PhysicsWorldInternal::OverlapSphere(PhysicsWorld::Of(Running()), center, radius, layerMask,
                                        triggers, out);
}

std::uint32_t Physics::GetMask(const std::vector<std::string>& layerNames) {
    return Running().settings().GetMask(layerNames);
}

// Gives an index, not a mask: layer 2 corresponds to the bit 1u << 2, which is 4. Test for -1
// before shifting by it.
int Physics::NameToLayer(const std::string& layerName) {
    return Running().settings().NameToLayer(layerName);
}

}  // namespace engine
