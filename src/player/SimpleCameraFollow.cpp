#include "player/SimpleCameraFollow.h"

#include "platform/core/Engine.h"
#include "player/CameraShake.h"

void SimpleCameraFollow::Reflect(engine::FieldVisitor& v) {
    v("followTarget", followTarget);
    v("followSpeed", followSpeed);
}

void SimpleCameraFollow::OnStart() {
    shake = GetComponent<CameraShake>();
    if (followTarget) {
        posOffset = transform().position() - followTarget->transform().position();
        hasOffset = true;
    }
}

// Runs after every behaviour has moved this frame, so the camera never lags a frame behind.
void SimpleCameraFollow::OnLateFrame() {
    // Without a target the camera stays where it is; one assigned later is followed from the
    // offset it has then.
    if (!followTarget) {
        return;
    }
    if (!hasOffset) {
        OnStart();
    }
    const float t = engine::Clamp01(engine().time().deltaTime * followSpeed);
    const engine::Vec3 p = transform().position() - shakeApplied;
    const engine::Vec3 eased = p + (followTarget->transform().position() + posOffset - p) * t;
    shakeApplied = shake ? shake->Offset() : engine::Vec3(0.0f);
    transform().SetPosition(eased + shakeApplied);
}
