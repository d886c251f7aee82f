/*
 * Checks a box's edge lengths and turns them, with the object's transform, into an oriented box in
 * world space.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>

#include "platform/physics/ColliderMath.h"

namespace engine {

void BoxCollider::Reflect(FieldVisitor& v) {
    Collider::Reflect(v);
    v("size", size, {.max = kMaxSize});
}

std::string BoxCollider::Validate() const {
    // The negated test refuses NaN too, since NaN > 0 is false.
    if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) {
        return ErrorPrefix() + "size must be greater than 0 on every axis, got " + FormatVec3(size);
    }
    return {};
}

ColliderGeometry BoxCollider::WorldGeometry() const {
    const Transform& t = transform();
    const Vec3 scale = glm::abs(t.lossyScale());
    ColliderGeometry g;
    g.shape = ColliderShape::Box;
    g.center = t.TransformPoint(center);
    g.rotation = t.rotation();
    // An edge of 2 scaled by -3 gives 3; the floor keeps an axis scaled to 0 from having no
    // thickness.
    g.halfExtents = glm::max(size * scale * 0.5f, Vec3(1e-4f));
    return g;
}

}  // namespace engine
