#pragma once
// Shows a control point's placement while the editor draws gizmos: an optional centre sphere
// and three arrows (blue forward, green up, red right), 5 lines each. Draws only while enabled.

#include "platform/core/Component.h"

class ControlPoints : public engine::Behaviour {
    NF_COMPONENT(ControlPoints)
  public:
    float gizmoSize = 0.5f;    // arrow length, metres
    float sphereScale = 0.1f;  // sphere radius as a fraction of gizmoSize
    bool spherePoint = true;

    void Reflect(engine::FieldVisitor& v) override;
    void OnDrawGizmos(engine::GizmoDrawer& gizmos) override;

  private:
    engine::Color sphereColor{0.0f, 0.0f, 0.0f, 0.1f};
};
