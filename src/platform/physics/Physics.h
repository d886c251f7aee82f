#pragma once
// Scene queries for game code, on the running engine's PhysicsWorld: raycasts, sphere
// overlaps and layer masks from names. The one query API: game code asks nothing of
// PhysicsWorld itself.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;

// One ray of Physics::Raycasts: what to cast, then whether and where it hit.
struct RaycastQuery {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f};  // any length; zero casts nothing
    float maxDistance = 0.0f;
    std::uint32_t layerMask = 0xFFFFFFFFu;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    bool hit = false;       // filled: Raycast would have found something
    float distance = 0.0f;  // filled: the nearest hit's, as Raycast's
};

class Physics {
  public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (layer 2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

    static std::optional<RaycastHit> Raycast(
        Vec3 origin, Vec3 direction, float maxDistance,
        std::uint32_t layerMask = kDefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every ray of `rays` as Raycast would cast it, shared among the job system's threads
    // (the world is only read meanwhile; each ray fills its own entry).
    static void Raycasts(std::span<RaycastQuery> rays);
    // The same, filling `hit`; true on a hit.
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                        std::uint32_t layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<Collider*> OverlapSphere(
        Vec3 center, float radius, std::uint32_t layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `out` (emptied first, its room kept: a query every frame allocates nothing).
    static void OverlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers, std::vector<Collider*>& out);

    // Bit mask of the named layers; throws std::invalid_argument naming an unknown layer.
    static std::uint32_t GetMask(const std::vector<std::string>& layerNames);
    // -1 for an unknown name.
    static int NameToLayer(const std::string& layerName);
};

}  // namespace engine
