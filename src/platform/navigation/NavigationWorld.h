#pragma once
// The navigation of one engine: the mesh of the current scene (built from its static
// colliders on the first frame that needs it) and the DetourCrowd that moves every
// running NavMeshAgent, once per frame after the behaviours. Agents more than a few metres
// from their destination walk instead on a flow field shared by every agent bound for the
// same cell of a grid over the mesh; the crowd takes them over for the final approach.
// Game code reaches agents through NavMeshAgent; the engine's own calls are in
// NavigationWorldInternal.h.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/core/Engine.h"

namespace engine {

class NavigationWorld : public EngineExtension {
  public:
    explicit NavigationWorld(Engine& engine);
    ~NavigationWorld() override;

    static NavigationWorld& Of(Engine& engine) { return engine.Extension<NavigationWorld>(); }

    // Builds now from the current scene's static colliders; false (with an error line) when
    // there is nothing walkable.
    bool Build();
    // Builds at the next frame.
    void RequestBuild();
    bool HasMesh() const;
    int polygonCount() const;
    // Makes room in the crowd for `count` agents of up to `radius` at once now, in a frame
    // that can afford it (a benchmark before its horde): a full crowd otherwise doubles, and
    // one meeting a wider agent is made again, in the frame that needs it. Does nothing before
    // the mesh is built or when the crowd already has the room. The update's own lists of
    // agents get their room for `count` in any case.
    void ReserveAgents(int count, float radius);
    // Nearest point on the mesh within `searchRadius` (horizontally), if any.
    std::optional<Vec3> NearestPoint(Vec3 position, float searchRadius = 2.0f) const;

    // Agents that walked on a shared flow field (not with the crowd) in the last update, and
    // the flow-field searches made so far (one per distinct destination cell, cached).
    int flowAgentCount() const;
    // Running agents, and the slots of the crowd in use for them.
    int agentCount() const;
    int crowdAgentCount() const;
    int flowSearchCount() const;

    struct Impl;

  private:
    friend struct NavigationWorldInternal;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
