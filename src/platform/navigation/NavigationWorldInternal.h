#pragma once
// The calls on a NavigationWorld that only the engine makes: the frame hook runs the crowd,
// each NavMeshAgent joins, steers and leaves through these, the editor draws the mesh. Game
// code never includes this header.

#include "platform/core/Math.h"

namespace engine {

class NavMeshAgent;
class NavigationWorld;
class PhysicsDebugDraw;

struct NavigationWorldInternal {
    // Called by the frame hook: runs the crowd for `dt` seconds.
    static void Update(NavigationWorld& world, float dt);
    // Called by the editor's gizmo source.
    static void DebugDraw(const NavigationWorld& world, PhysicsDebugDraw& draw);

    // Called by NavMeshAgent.
    static void AddAgent(NavigationWorld& world, NavMeshAgent& agent);
    static void RemoveAgent(NavigationWorld& world, NavMeshAgent& agent);
    static bool SendDestination(NavigationWorld& world, NavMeshAgent& agent);
    static void StopAgent(NavigationWorld& world, NavMeshAgent& agent);
    static bool WarpAgent(NavigationWorld& world, NavMeshAgent& agent, Vec3 position);
    static Vec3 AgentVelocity(const NavigationWorld& world, const NavMeshAgent& agent);
    static float RemainingDistance(const NavigationWorld& world, const NavMeshAgent& agent);
};

}  // namespace engine
