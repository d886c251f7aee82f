/*
 * Registers the beam with the renderer while it is enabled and works out the cone's far radius.
 */
#include "platform/render/VolumetricBeam.h"

#include <cmath>

#include "platform/render/Renderer.h"

namespace engine {

void VolumetricBeam::Reflect(FieldVisitor& v) {
    v("length", length, {.min = 0});
    v("spotAngle", spotAngle, {.min = 1, .max = 170});
    v("startRadius", startRadius, {.min = 0});
    v("color", color);
    v("intensity", intensity, {.min = 0});
}

void VolumetricBeam::OnEnable() {
    Renderer::Track(*this);
}

void VolumetricBeam::OnDisable() {
    Renderer::Untrack(*this);
}

// spotAngle spans the full cone, hence the half: the defaults give 0.05 + 8 * tan(15 degrees),
// about 2.19.
float VolumetricBeam::EndRadius() const {
    return startRadius + length * std::tan(spotAngle * 0.5f * kDeg2Rad);
}

}  // namespace engine
