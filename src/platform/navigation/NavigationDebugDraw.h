#pragma once
// The navigation's debug lines for the editor: the mesh's triangles, and each agent's ring
// with the way it walks (the crowd's next corners, then its destination).

struct dtCrowdAgent;
class dtNavMesh;

namespace engine {

class NavMeshAgent;
class PhysicsDebugDraw;

class NavigationDebugDraw {
  public:
    static void DrawMesh(const dtNavMesh& mesh, PhysicsDebugDraw& draw);
    // `crowdAgent` is the agent's in the crowd when the crowd steers it (its corners are
    // drawn), nullptr when a flow field does (straight to the destination).
    static void DrawAgent(const NavMeshAgent& agent, const dtCrowdAgent* crowdAgent,
                          PhysicsDebugDraw& draw);
};

}  // namespace engine
