#pragma once
// Keeps its object (the game camera) at a fixed offset from a target, covering the fraction
// frame time × followSpeed of the remaining distance each frame; never rotates it. A
// CameraShake on the object adds its offset on top of the eased position; the next frame
// eases from the position without it, so a shake never moves the camera for good.

#include "platform/core/Component.h"

class CameraShake;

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
    engine::Ref<CameraShake> shake;
    engine::Vec3 shakeApplied{0.0f};  // the shake's offset in the position written last
};
