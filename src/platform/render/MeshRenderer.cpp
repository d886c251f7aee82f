/*
 * Exposes the mesh renderer's fields and keeps the component in the Renderer's list while it is
 * enabled.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Renderer.h"

namespace engine {

void MeshRenderer::Reflect(FieldVisitor& v) {
    v("mesh", mesh);
    v("model", model);
    v("material", material);
}

std::string MeshRenderer::Validate() const {
    // The name is checked even when `model` hides the primitive.
    if (!Mesh::IsPrimitiveName(mesh)) {
        return "unknown mesh \"" + mesh +
               "\" (expected Box, Sphere, Capsule, Cylinder, Plane or Cone)";
    }
    return {};
}

void MeshRenderer::OnEnable() {
    Renderer::Track(*this);
}

void MeshRenderer::OnDisable() {
    Renderer::Untrack(*this);
}

}  // namespace engine
