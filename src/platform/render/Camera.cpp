/*
 * Finds the main camera and computes its view, projection and screen positions. Enabling and
 * disabling add the camera to the Renderer's tracking and take it out again. WorldToScreenPoint
 * chains the two matrices: world to eye space, eye to clip space, then the divide by w and the
 * scaling to pixels. The matrices are built anew on each call, so changes to the fields or the
 * transform show at once.
 */
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

namespace engine {

void Camera::Reflect(FieldVisitor& v) {
    v("fieldOfView", fieldOfView, {.min = 1, .max = 179});
    v("nearClipPlane", nearClipPlane, {.min = 0.0001});
    v("farClipPlane", farClipPlane, {.min = 0.001});
    v("backgroundColor", backgroundColor);
}

std::string Camera::Validate() const {
    if (!(farClipPlane > nearClipPlane)) {
        return "farClipPlane must be greater than nearClipPlane";
    }
    return {};
}

void Camera::OnEnable() {
    Renderer::Track(*this);
}

void Camera::OnDisable() {
    Renderer::Untrack(*this);
}

Camera* Camera::Main(Engine& engine) {
    for (GameObject* object : engine.scene().ObjectsWithTag("MainCamera")) {
        // Objects being destroyed still turn up under the tag and have to be passed over; a
        // disabled Camera doesn't end the search either.
        if (!object->activeInHierarchy() || object->IsDestroying()) {
            continue;
        }
        if (Camera* camera = object->GetComponent<Camera>();
            camera != nullptr && camera->enabled()) {
            return camera;
        }
    }
    return nullptr;
}

Mat4 Camera::ViewMatrix() const {
    const Mat4 placement =
        glm::translate(Mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    const Mat4 mirrorZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
    // The mirror is applied last, after the inverse. For an unrotated camera at the origin, a
    // point at (0, 0, 5) ends up at (0, 0, -5), in front of GL's eye.
    return mirrorZ * glm::inverse(placement);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // An aspect that is zero, negative or NaN is replaced by 1, since the projection divides by
    // it.
    return glm::perspective(fieldOfView * kDeg2Rad, aspect > 0.0f ? aspect : 1.0f, nearClipPlane,
                            farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    const Vec4 eye = ViewMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = ProjectionMatrix(w / h) * eye;
    const float depth = -eye.z;
    // clip.w is the distance along the view direction, so it nears 0 for points in the camera's
    // own plane. Those have no projection, and the screen centre is returned instead of dividing
    // by zero.
    if (std::abs(clip.w) < 1e-6f) {
        return {w * 0.5f, h * 0.5f, depth};
    }
    const Vec2 ndc = Vec2(clip.x, clip.y) / clip.w;
    // Maps -1..1 to pixels: ndc.x = 0.5 on an 800 pixel wide screen gives (0.25 + 0.5) * 800 =
    // 600. Behind the camera w is negative and x, y come out mirrored, so callers should look at
    // the sign of z first.
    return {(ndc.x * 0.5f + 0.5f) * w, (ndc.y * 0.5f + 0.5f) * h, depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Screen& screen = Screen::Of(engine());
    return WorldToScreenPoint(world, screen.width(), screen.height());
}

}  // namespace engine
