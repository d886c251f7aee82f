/*
 * Hands the base component's fields, then the gizmo sizes, sphere toggle and three colours, to the
 * visitor.
 */
#include "editor/AnchorPoint.h"

void AnchorPoint::Reflect(engine::FieldVisitor& v) {
    Component::Reflect(v);
    v("gizmoSize", gizmoSize);
    v("sphereScale", sphereScale);
    v("spherePoint", spherePoint);
    v("sphereColor", sphereColor);
    v("frontColor", frontColor);
    v("lineColor", lineColor);
}
