#pragma once
// A UI triangle pointing along `direction` (canvas units, y up), filling its rectangle's
// inscribed circle: the HUD's marker at the screen's edge toward a zombie off screen.

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

class EdgeArrow : public engine::Graphic {
    NF_COMPONENT(EdgeArrow)
  public:
    engine::Vec2 direction{1.0f, 0.0f};  // need not be unit length; zero points right

    void Reflect(engine::FieldVisitor& v) override;
    void OnPopulateMesh(engine::MeshBuilder& mesh) override;
    // Points the arrow; the mesh is rebuilt when the direction changed.
    void PointAt(engine::Vec2 value);

  protected:
    void AppendMeshInputs(std::vector<float>& out) const override;
};
