#pragma once
// Keeps its object (the game camera) at a fixed offset from a target, covering the fraction
// frame time × followSpeed of the remaining distance each frame; never rotates it.

#include "platform/core/Component.h"

class SimpleCameraFollow : public engine::Behaviour {
    NF_COMPONENT(SimpleCameraFollow)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnLateFrame() override;

    engine::Vec3 PosOffset() const { return posOffset; }

    engine::Ref<engine::GameObject> followTarget;
    float followSpeed = 10.0f;  // per second

  private:
    engine::Vec3 posOffset{0.0f};
    bool hasOffset = false;
};
