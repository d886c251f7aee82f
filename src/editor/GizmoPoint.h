#pragma once
// Marks an otherwise invisible point (a waypoint, an anchor) with a solid red sphere while the
// editor draws gizmos; does nothing in the running game.

#include "platform/core/Component.h"

class GizmoPoint : public engine::Component {
    NF_COMPONENT(GizmoPoint)
  public:
    float radius = 0.5f;  // metres

    void Reflect(engine::FieldVisitor& v) override;
    void OnDrawGizmos(engine::GizmoDrawer& gizmos) override;
};
