#pragma once
// Walks its object over the navigation mesh toward a destination: follows the path (a shared
// flow field while far from a destination other agents share, DetourCrowd otherwise), keeps
// apart from other agents, turns toward where it goes. A destination off the mesh leads to
// the nearest reachable point; a NaN or infinite one is refused. Without a destination (none
// yet, arrived, or stopped and braked to a stand) it stands aside and leaves its object to
// code (a character controller): others still keep clear of it where the object is, and a
// destination given later is walked to from there. A destination sent again near the old one
// (every frame, after a moving target) moves the end of the path instead of planning anew.

#include <cstdint>

#include "platform/core/Component.h"

namespace engine {

enum class ObstacleAvoidance : std::int32_t { None = 0, Low = 1, Medium = 2, Good = 3, High = 4 };

class NavMeshAgent final : public Behaviour {
    NF_COMPONENT(NavMeshAgent)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;
    void OnDisable() override;

    // False (keeping the old path) for a destination that is not finite or not near any mesh.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return target; }
    bool hasPath() const { return hasTarget; }
    // Distance left along the path's straight-line corners (0 without a path).
    float remainingDistance() const;
    Vec3 velocity() const;
    bool isOnNavMesh() const { return crowdIndex >= 0; }
    // Places the agent at `position` (snapped to the mesh) and keeps its destination.
    bool Warp(Vec3 position);
    void ResetPath();

    float speed = 3.5f;             // metres per second [Limit: >= 0]
    float angularSpeed = 120.0f;    // degrees per second the object turns toward its way [>= 0]
    float acceleration = 8.0f;      // metres per second squared [Limit: >= 0]
    float stoppingDistance = 0.0f;  // metres short of the destination it counts as arrived
    // Metres [Limit: 0 <= radius <= 50]: the crowd searches neighbours within three radii.
    float radius = 0.5f;
    float height = 2.0f;  // metres [Limit: 0 <= height <= 100]
    ObstacleAvoidance obstacleAvoidance = ObstacleAvoidance::Medium;
    bool updateRotation = true;
    // Runtime: while true the agent brakes and stands, keeping its path.
    bool isStopped = false;

  private:
    friend class NavigationWorld;
    friend struct NavigationWorldInternal;
    Vec3 target{0.0f};
    bool hasTarget = false;
    bool targetSent = false;  // the crowd knows the current destination
    bool arrived = false;
    int crowdIndex = -1;
    int listIndex = -1;  // place in the world's list of agents
    std::uint32_t writtenRevision = 0;
    Vec3 writtenPosition{0.0f};  // where the navigation last put the object
};

}  // namespace engine
