#pragma once
// What one frame of the scene is drawn from: the camera's view of it at the render
// resolution and the scene's light environment (the first tracked RenderSettings: ambient
// colour and fog).

#include "platform/core/Math.h"
#include "platform/render/passes/Frustum.h"

namespace engine {

class Camera;
class RenderSettings;

struct FrameView {
    // `environment` may be null (the default ambient, no fog).
    static FrameView Of(const Camera& camera, const RenderSettings* environment, int width,
                        int height, float now);

    int width = 0;  // pixels of the scene's target
    int height = 0;
    float now = 0.0f;  // scene time, seconds
    Mat4 viewProjection{1.0f};
    Frustum frustum;
    Vec3 eye{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    float minLineWidthPerMetre = 0.0f;  // about one and a half pixels at any distance
    Vec3 ambient{0.10f, 0.11f, 0.16f};
    Vec3 fogColor{0.0f};
    float fogDensity = 0.0f;
};

// A colour's RGB, scaled.
inline Vec3 Rgb(Color c, float scale = 1.0f) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

}  // namespace engine
