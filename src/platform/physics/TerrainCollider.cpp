/*
 * Turns a grid of height samples into a world-space triangle mesh. Validate reports sizes and
 * sample counts that don't fit together, while WorldGeometry checks the count again by itself and
 * falls back to a flat rectangle, so it never reads past `heights`. Vertices are written row by
 * row and the indices rely on that order.
 */
#include "platform/physics/TerrainCollider.h"

#include <algorithm>

#include "platform/physics/ColliderMath.h"

namespace engine {

void TerrainCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("size", size, {.max = kMaxSize});
    v("resolution", resolution, {.min = 2, .max = 4097});
    v("heights", heights);
}

std::string TerrainCollider::Validate() const {
    // A height scale of 0 along y is accepted and only flattens the ground; x and z must be
    // positive because they span the area.
    if (!(size.x > 0.0f && size.z > 0.0f) || size.y < 0.0f) {
        return ErrorPrefix() + "size must be greater than 0 along x and z, got " + FormatVec3(size);
    }
    const auto samples =
        static_cast<std::size_t>(resolution) * static_cast<std::size_t>(resolution);
    // An empty `heights` is valid at any allowed resolution; otherwise resolution 3, say, needs
    // exactly 9 samples.
    if (resolution < 2 || (!heights.empty() && heights.size() != samples)) {
        return ErrorPrefix() +
               "heights must hold resolution x resolution = " + std::to_string(samples) +
               " samples, got " + std::to_string(heights.size());
    }
    return {};
}

ColliderGeometry TerrainCollider::WorldGeometry() const {
    const Transform& t = transform();
    ColliderGeometry g;
    g.shape = ColliderShape::Mesh;
    g.rotation = t.rotation();
    const int n = std::max(resolution, 2);
    const bool flat = heights.size() != static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    // Flat ground needs a single cell: 4 vertices and 2 triangles, whatever the resolution. With
    // resolution 3 and 9 samples there are 2 x 2 cells, 3 vertices to a side and 24 indices.
    const int cells = flat ? 1 : n - 1;
    const int side = cells + 1;
    g.vertices.reserve(static_cast<std::size_t>(side * side));
    for (int z = 0; z < side; ++z) {
        for (int x = 0; x < side; ++x) {
            // `heights` is read only when it holds n * n samples; then side equals n, so sample
            // and vertex share the same index.
            const float h = flat ? 0.0f : heights[static_cast<std::size_t>(z * n + x)] * size.y;
            const Vec3 local(size.x * static_cast<float>(x) / static_cast<float>(cells), h,
                             size.z * static_cast<float>(z) / static_cast<float>(cells));
            g.vertices.push_back(t.TransformPoint(local + center));
        }
    }
    // At the resolution limit of 4097 this is 4096 * 4096 * 6 = 100663296, which still fits an
    // int.
    g.indices.reserve(static_cast<std::size_t>(cells * cells * 6));
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            const int i0 = z * side + x;
            const int i1 = i0 + 1;
            const int i2 = i0 + side;
            const int i3 = i2 + 1;
            // Counter-clockwise seen from above, so face normals point up.
            g.indices.insert(g.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    }
    // The middle of the covered area at base level; the heights play no part in it.
    g.center = t.TransformPoint(center + Vec3(size.x * 0.5f, 0.0f, size.z * 0.5f));
    return g;
}

}  // namespace engine
