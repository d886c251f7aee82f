#pragma once
// Draws a mesh at its object's placement: the OBJ `model` when set, else the built-in
// primitive named by `mesh` (see Mesh.h). A model that failed to load leaves `model` empty,
// so the primitive (a box by default) stands in for it. Renderers sharing a mesh and blend
// mode are drawn together in one instanced draw call.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace engine {

class MeshRenderer : public Behaviour {
    NF_COMPONENT(MeshRenderer)
  public:
    std::string mesh = "Box";
    std::shared_ptr<Mesh> model;
    Material material;

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
