/*
 * Forwards debug lines from the physics and navigation worlds to a GizmoDrawer. DrawWorlds wraps
 * the drawer in a temporary adapter and hands it to each chosen world, whose lines arrive through
 * DrawLine.
 */
#include "platform/editor/GizmoDebugDraw.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavigationWorldInternal.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldInternal.h"
#include "platform/render/GizmoDrawer.h"

namespace engine {

void GizmoDebugDraw::DrawLine(Vec3 from, Vec3 to, Color color) {
    // The drawer's color is shared state, so it is put back afterwards and later gizmos keep their
    // own color.
    const Color previous = gizmos.color;
    gizmos.color = color;
    gizmos.DrawLine(from, to);
    gizmos.color = previous;
}

void GizmoDebugDraw::DrawWorlds(Engine& engine, GizmoDrawer& gizmos, Layers layers) {
    GizmoDebugDraw draw(gizmos);
    if (layers.colliders) {
        // A world the engine doesn't have is skipped, even when its layer is on.
        if (PhysicsWorld* physics = engine.FindExtension<PhysicsWorld>()) {
            PhysicsWorldInternal::DebugDraw(*physics, draw);
        }
    }
    if (layers.navigation) {
        if (NavigationWorld* navigation = engine.FindExtension<NavigationWorld>()) {
            NavigationWorldInternal::DebugDraw(*navigation, draw);
        }
    }
}

}  // namespace engine
