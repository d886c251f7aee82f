/*
 * Exposes, checks and converts a triangle mesh: Validate vets the index list that WorldGeometry
 * later copies as it stands, beside vertices moved to world space.
 */
#include "platform/physics/MeshCollider.h"

namespace engine {

void MeshCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("vertices", vertices, {.min = -kMaxSize, .max = kMaxSize});
    v("triangles", triangles);
}

std::string MeshCollider::Validate() const {
    // Empty needs its own test, since 0 % 3 is 0 and would pass; 7 indices leave remainder 1 and
    // are refused.
    if (triangles.empty() || triangles.size() % 3 != 0) {
        return ErrorPrefix() + "triangles must hold three vertex indices per triangle, got " +
               std::to_string(triangles.size());
    }
    for (int index : triangles) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            return ErrorPrefix() + "triangle index " + std::to_string(index) + " is outside the " +
                   std::to_string(vertices.size()) + " vertices";
        }
    }
    return {};
}

ColliderGeometry MeshCollider::WorldGeometry() const {
    const Transform& t = transform();
    ColliderGeometry g;
    g.shape = ColliderShape::Mesh;
    g.center = t.TransformPoint(center);
    g.rotation = t.rotation();
    g.vertices.reserve(vertices.size());
    for (const Vec3& v : vertices) {
        // The offset is added in local space, before the transform, so the object's rotation turns
        // it too.
        g.vertices.push_back(t.TransformPoint(v + center));
    }
    g.indices = triangles;
    return g;
}

}  // namespace engine
