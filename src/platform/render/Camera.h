#pragma once
// A perspective camera. The main camera is the enabled Camera on the first active object
// tagged "MainCamera"; the renderer draws the scene from it. Looks along its +Z (forward)
// with +X to the right of the picture and +Y up. Pure math without a window.

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera : public Behaviour {
    NF_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f;  // vertical, degrees (1..179)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.02f, 0.03f, 0.06f, 1.0f};

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;
    void OnDisable() override;

    // nullptr when no active object tagged "MainCamera" carries an enabled Camera.
    static Camera* Main(Engine& engine);

    // World to GL eye space: the camera's placement inverted (scale ignored), then Z
    // mirrored, since GL's eye looks down -Z in a right-handed frame.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // World point to screen point: x, y in pixels of a width x height screen from the
    // bottom-left, z the distance in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world, int screenWidth, int screenHeight) const;
    // The same on the engine's Screen (render resolution).
    Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace engine
