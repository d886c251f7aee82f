#pragma once
// Physics and navigation debug drawing into the gizmo drawer, so their outlines take the same
// path as every component's gizmos (recorded, then drawn by the renderer; read back in tests).
// Each line carries its own colour; the drawer's colour is left as it was.

#include "platform/physics/PhysicsDebugDraw.h"

namespace engine {

class Engine;
class GizmoDrawer;

class GizmoDebugDraw final : public PhysicsDebugDraw {
  public:
    explicit GizmoDebugDraw(GizmoDrawer& gizmos) : gizmos(gizmos) {}

    void DrawLine(Vec3 from, Vec3 to, Color color) override;

    // What the editor shows of the engine's worlds; each world is drawn only if it exists.
    struct Layers {
        bool colliders = true;   // colliders, trigger volumes in their own colour
        bool navigation = true;  // the navigation mesh, the agents and their paths
    };
    static void DrawWorlds(Engine& engine, GizmoDrawer& gizmos, Layers layers);

  private:
    GizmoDrawer& gizmos;
};

}  // namespace engine
