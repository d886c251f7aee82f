/*
 * Collects vertices and the index triples that join them into triangles.
 */
#include "platform/ui/MeshBuilder.h"

#include <algorithm>

namespace engine {

void MeshBuilder::Clear() {
    verts.clear();
    tris.clear();
}

void MeshBuilder::AddTriangle(int a, int b, int c) {
    tris.push_back(a);
    tris.push_back(b);
    tris.push_back(c);
}

void MeshBuilder::AddQuad(const UIVertex (&quad)[4]) {
    // Indices are offset by the vertices already present, so several quads can share one builder:
    // a second quad starts at 4.
    const int start = currentVertCount();
    for (const UIVertex& v : quad) {
        AddVert(v);
    }
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

bool MeshBuilder::IsValid() const {
    const int count = currentVertCount();
    return std::all_of(tris.begin(), tris.end(), [count](int i) { return i >= 0 && i < count; });
}

}  // namespace engine
