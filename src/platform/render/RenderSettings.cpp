/*
 * Exposes the scene's ambient and fog fields and keeps the component in the Renderer's list while
 * it is enabled.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Renderer.h"

namespace engine {

void RenderSettings::Reflect(FieldVisitor& v) {
    v("ambientColor", ambientColor);
    v("fog", fog);
    v("fogColor", fogColor);
    v("fogDensity", fogDensity, {.min = 0});
}

void RenderSettings::OnEnable() {
    Renderer::Track(*this);
}

void RenderSettings::OnDisable() {
    Renderer::Untrack(*this);
}

}  // namespace engine
