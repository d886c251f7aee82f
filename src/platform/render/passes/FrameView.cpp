/*
 * Takes one snapshot of camera, environment, size and time, so that the passes of a frame work
 * from the same values.
 */
#include "platform/render/passes/FrameView.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"

namespace engine {

FrameView FrameView::Of(const Camera& camera, const RenderSettings* environment, int width,
                        int height, float now) {
    FrameView view;
    view.width = width;
    view.height = height;
    view.now = now;
    // The height must not be zero: it divides here and in the line width below.
    const Mat4 projection =
        camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height));
    view.viewProjection = projection * camera.ViewMatrix();
    view.frustum = Frustum(view.viewProjection);
    view.eye = camera.transform().position();
    view.right = camera.transform().right();
    view.up = camera.transform().up();
    view.minLineWidthPerMetre =
        1.5f * 2.0f * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad) / static_cast<float>(height);
    if (environment != nullptr) {
        view.ambient = Rgb(environment->ambientColor);
        if (environment->fog) {
            view.fogColor = Rgb(environment->fogColor);
            view.fogDensity = environment->fogDensity;
        }
    }
    return view;
}

}  // namespace engine
