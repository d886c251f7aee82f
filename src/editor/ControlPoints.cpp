/*
 * Draws the point's gizmo from the object's transform and passes its settings to the field
 * visitor. The drawer's colour is shared state: it is saved first, changed before each shape and
 * restored last, so gizmos drawn later keep their own colour.
 */
#include "editor/ControlPoints.h"

#include "platform/render/GizmoDrawer.h"

namespace {

// Shaft from `p` to the tip, then four head lines back to 0.8 of the length, spread 0.2 of
// the length along `side1` and `side2`.
void DrawArrow(engine::GizmoDrawer& gizmos, engine::Vec3 p, engine::Vec3 axis, engine::Vec3 side1,
               engine::Vec3 side2, float s) {
    // With s = 0.5 the tip lies 0.5 from p, and the head lines end 0.4 along the shaft, 0.1 to
    // either side.
    const engine::Vec3 tip = p + axis * s;
    const engine::Vec3 base = p + axis * (0.8f * s);
    gizmos.DrawLine(p, tip);
    gizmos.DrawLine(tip, base + side1 * (0.2f * s));
    gizmos.DrawLine(tip, base - side1 * (0.2f * s));
    gizmos.DrawLine(tip, base + side2 * (0.2f * s));
    gizmos.DrawLine(tip, base - side2 * (0.2f * s));
}

}  // namespace

void ControlPoints::Reflect(engine::FieldVisitor& v) {
    Behaviour::Reflect(v);
    v("gizmoSize", gizmoSize);
    v("sphereScale", sphereScale);
    v("spherePoint", spherePoint);
    v("sphereColor", sphereColor);
}

void ControlPoints::OnDrawGizmos(engine::GizmoDrawer& gizmos) {
    if (!enabled()) {
        return;
    }
    const engine::Color previous = gizmos.color;
    const float s = gizmoSize;
    const engine::Transform& t = transform();
    const engine::Vec3 p = t.position();
    const engine::Vec3 forward = t.forward();
    const engine::Vec3 up = t.up();
    const engine::Vec3 right = t.right();
    if (spherePoint) {
        gizmos.color = sphereColor;
        // The defaults give a radius of 0.5 * 0.1 = 0.05, so resizing the gizmo scales the sphere
        // along with the arrows.
        gizmos.DrawSphere(p, s * sphereScale);
    }
    gizmos.color = {0.0f, 0.0f, 1.0f, 1.0f};
    DrawArrow(gizmos, p, forward, up, right, s);
    gizmos.color = {0.0f, 1.0f, 0.0f, 1.0f};
    DrawArrow(gizmos, p, up, forward, right, s);
    gizmos.color = {1.0f, 0.0f, 0.0f, 1.0f};
    DrawArrow(gizmos, p, right, up, forward, s);
    gizmos.color = previous;
}
