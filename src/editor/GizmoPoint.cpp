/*
 * Draws one sphere at the object's position, borrowing the drawer's shared colour and putting it
 * back for whatever is drawn next.
 */
#include "editor/GizmoPoint.h"

#include "platform/render/GizmoDrawer.h"

void GizmoPoint::Reflect(engine::FieldVisitor& v) {
    Component::Reflect(v);
    v("radius", radius);
}

void GizmoPoint::OnDrawGizmos(engine::GizmoDrawer& gizmos) {
    const engine::Color previous = gizmos.color;
    gizmos.color = {1.0f, 0.0f, 0.0f, 1.0f};
    gizmos.DrawSphere(transform().position(), radius);
    gizmos.color = previous;
}
