/*
 * Turns a capsule's local sizes and the object's transform into a world-space radius and segment,
 * the segment being what is left of the height without the caps.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/physics/ColliderMath.h"

namespace engine {

void CapsuleCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("radius", radius, {.max = kMaxSize});
    v("height", height, {.max = kMaxSize});
    v("direction", direction, {.min = 0, .max = 2});
}

std::string CapsuleCollider::Validate() const {
    return ValidateCapsule(ErrorPrefix(), radius, height);
}

ColliderGeometry CapsuleCollider::WorldGeometry() const {
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    // Validate does not check direction, and an index outside 0 to 2 would read past scale.
    const int axis = std::clamp(direction, 0, 2);
    const float lengthScale = scale[axis];
    // The section must stay round, so the larger cross scale wins: 1 and 3 give 3.
    float radial = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (i != axis) {
            radial = std::max(radial, scale[i]);
        }
    }
    Vec3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    ColliderGeometry g;
    g.shape = ColliderShape::Capsule;
    g.center = t.TransformPoint(center);
    g.rotation = t.rotation();
    g.radius = std::max(radius * radial, 1e-4f);
    // Height 2 and radius 0.5 leave 0.5 at scale 1; at cross scale 3 the radius is 1.5, 1 - 1.5
    // clamps to 0 and the capsule becomes a sphere.
    const float half = std::max(height * lengthScale * 0.5f - g.radius, 0.0f);
    const Vec3 worldAxis = Normalized(g.rotation * localAxis);
    g.segmentA = g.center - worldAxis * half;
    g.segmentB = g.center + worldAxis * half;
    return g;
}

}  // namespace engine
