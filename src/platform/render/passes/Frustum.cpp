/*
 * Extracts clip planes from a matrix and tests spheres against them by signed distance.
 */
#include "platform/render/passes/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // glm indexes column first, so these gather the matrix's rows.
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x <= w, and likewise for y and z; each bound becomes one plane
    // whose positive side is inside.
    planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes) {
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0.0f) {
            p /= len;
        }
    }
}

bool Frustum::Contains(Vec3 centre, float radius) const {
    for (const Vec4& p : planes) {
        // Unit normals make this a distance in world units: a centre 2 outside with radius 3 still
        // passes. A sphere near a corner may pass though unseen, which costs a draw but loses
        // nothing.
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
