#pragma once
// Authoring settings of an anchor point (sizes and colours its editor tools use); it draws
// nothing itself.

#include "platform/core/Component.h"

class AnchorPoint : public engine::Component {
    NF_COMPONENT(AnchorPoint)
  public:
    float gizmoSize = 0.5f;    // metres
    float sphereScale = 0.1f;  // fraction of gizmoSize
    bool spherePoint = true;
    engine::Color sphereColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color frontColor{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color lineColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};  // 255/235/4

    void Reflect(engine::FieldVisitor& v) override;
};
