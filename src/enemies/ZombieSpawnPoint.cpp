#include "enemies/ZombieSpawnPoint.h"

#include "platform/render/GizmoDrawer.h"

namespace {
constexpr float kGizmoRadius = 0.5f;
}

// Draws the spawn point's marker and puts the drawer's previous colour back, so later gizmos keep
// theirs.
void ZombieSpawnPoint::OnDrawGizmos(engine::GizmoDrawer& gizmos) {
    const engine::Color previous = gizmos.color;
    gizmos.color = {1.0f, 0.0f, 0.0f, 1.0f};
    gizmos.DrawSphere(transform().position(), kGizmoRadius);
    gizmos.color = previous;
}
