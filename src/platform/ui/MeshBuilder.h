#pragma once
// Builds the triangle list a UI widget hands to the UI renderer: clear, add vertices, add
// triangles by vertex index. Widgets that draw something other than a rectangle fill it in
// Graphic::OnPopulateMesh.

#include <cstdint>
#include <vector>

#include "platform/ui/UIVertex.h"

namespace engine {

class MeshBuilder {
  public:
    void Clear();
    void AddVert(const UIVertex& vertex) { verts.push_back(vertex); }
    void AddVert(Vec3 position, Color32 color, Vec4 uv0) {
        verts.push_back({position, color, uv0});
    }
    void AddTriangle(int a, int b, int c);
    // Two triangles (0, 1, 2) and (2, 3, 0) over four vertices given counter-clockwise.
    void AddQuad(const UIVertex (&quad)[4]);

    int currentVertCount() const { return static_cast<int>(verts.size()); }
    int currentIndexCount() const { return static_cast<int>(tris.size()); }
    const std::vector<UIVertex>& vertices() const { return verts; }
    const std::vector<int>& indices() const { return tris; }
    UIVertex& vertex(int i) { return verts[static_cast<std::size_t>(i)]; }
    // Every index names an existing vertex (the renderer skips a mesh that fails this).
    bool IsValid() const;

  private:
    std::vector<UIVertex> verts;
    std::vector<int> tris;
};

}  // namespace engine
