/*
 * Checks a sphere's radius and turns the collider into world-space geometry.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/physics/ColliderMath.h"

namespace engine {

void SphereCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("radius", radius, {.max = kMaxSize});
}

std::string SphereCollider::Validate() const {
    // Negated so that NaN, which fails every ordered comparison, is refused along with 0 and
    // negative radii.
    if (!(radius > 0.0f)) {
        return ErrorPrefix() + "radius must be greater than 0, got " + FormatFloat(radius);
    }
    return {};
}

ColliderGeometry SphereCollider::WorldGeometry() const {
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    ColliderGeometry g;
    g.shape = ColliderShape::Sphere;
    g.center = t.TransformPoint(center);
    g.rotation = t.rotation();
    // Radius 0.5 under scale (1, -2, 3) gives 0.5 * 3 = 1.5. The floor of 1e-4 keeps the result
    // positive when the scale is 0.
    g.radius = std::max(radius * std::max(scale.x, std::max(scale.y, scale.z)), 1e-4f);
    return g;
}

}  // namespace engine
