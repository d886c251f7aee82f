#pragma once
// Base of the UI widgets that draw in their RectTransform's rectangle: a colour, whether it
// takes pointer presses (raycastTarget), and the mesh it hands to the UI renderer. The mesh
// is rebuilt by OnPopulateMesh when marked dirty, when the rectangle's size changes (the UI
// calls OnRectTransformDimensionsChange) or when the colour changes; subclasses with mesh
// inputs of their own add them in AppendMeshInputs or call SetVerticesDirty.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/MeshBuilder.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  public:
    Color color;
    bool raycastTarget = true;

    void Reflect(FieldVisitor& v) override;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    // The rectangle in local units around the pivot (empty without a RectTransform).
    UiRect rect() const;
    Vec2 pivot() const;

    void SetVerticesDirty() { verticesDirty = true; }
    bool IsVerticesDirty() const { return verticesDirty; }
    // The rectangle changed size; the base marks the mesh dirty.
    virtual void OnRectTransformDimensionsChange();
    // Fills `mesh` (already cleared) in local units around the pivot.
    virtual void OnPopulateMesh(MeshBuilder& mesh);
    // The current mesh, rebuilt first when dirty.
    const MeshBuilder& Mesh();
    // Called by the UI once per frame: notices a changed rectangle size.
    void CheckDimensions();

  protected:
    virtual void AppendMeshInputs(std::vector<float>& out) const;

  private:
    MeshBuilder mesh;
    bool verticesDirty = true;
    bool sizeKnown = false;
    Vec2 lastSize{0.0f};
    std::vector<float> lastInputs;
};

}  // namespace engine
