/*
 * Caches a widget's mesh and rebuilds it on demand. Mesh first checks the size, then compares the
 * values from AppendMeshInputs with the previous ones, and calls OnPopulateMesh only if something
 * marked the mesh dirty.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(FieldVisitor& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

UiRect Graphic::rect() const {
    const RectTransform* r = rectTransform();
    return r == nullptr ? UiRect{} : r->rect();
}

Vec2 Graphic::pivot() const {
    const RectTransform* r = rectTransform();
    return r == nullptr ? Vec2(0.5f) : r->pivot;
}

void Graphic::OnRectTransformDimensionsChange() {
    SetVerticesDirty();
}

void Graphic::OnPopulateMesh(MeshBuilder& out) {
    const UiRect r = rect();
    const Color32 c = Color32::FromColor(color);
    // Corners run counter-clockwise from the minimum corner, as AddQuad expects, with texture
    // coordinates covering 0 to 1.
    const UIVertex quad[4] = {
        {{r.xMin(), r.yMin(), 0.0f}, c, {0.0f, 0.0f, 0.0f, 0.0f}},
        {{r.xMax(), r.yMin(), 0.0f}, c, {1.0f, 0.0f, 0.0f, 0.0f}},
        {{r.xMax(), r.yMax(), 0.0f}, c, {1.0f, 1.0f, 0.0f, 0.0f}},
        {{r.xMin(), r.yMax(), 0.0f}, c, {0.0f, 1.0f, 0.0f, 0.0f}},
    };
    out.AddQuad(quad);
}

void Graphic::AppendMeshInputs(std::vector<float>& out) const {
    out.insert(out.end(), {color.r, color.g, color.b, color.a});
}

void Graphic::CheckDimensions() {
    const Vec2 size = rect().size();
    if (!sizeKnown || size != lastSize) {
        // The first measurement is only recorded, not reported as a change; the mesh starts out
        // dirty anyway.
        const bool changed = sizeKnown;
        sizeKnown = true;
        lastSize = size;
        if (changed) {
            OnRectTransformDimensionsChange();
        }
    }
}

const MeshBuilder& Graphic::Mesh() {
    CheckDimensions();
    std::vector<float> inputs;
    AppendMeshInputs(inputs);
    // Catches direct writes to public fields such as color, which call no setter.
    if (inputs != lastInputs) {
        lastInputs = std::move(inputs);
        verticesDirty = true;
    }
    if (verticesDirty) {
        // Cleared before the rebuild, so a SetVerticesDirty call made inside OnPopulateMesh
        // survives and triggers another rebuild next time.
        verticesDirty = false;
        mesh.Clear();
        OnPopulateMesh(mesh);
    }
    return mesh;
}

}  // namespace engine
