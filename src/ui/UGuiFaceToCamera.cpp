/*
 * Turns the object with the main camera each frame; without one, its rotation stays.
 */
#include "ui/UGuiFaceToCamera.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

void UGuiFaceToCamera::OnFrame() {
    if (const engine::Camera* camera = engine::Camera::Main(engine())) {
        transform().SetRotation(camera->transform().rotation());
    }
}
