/*
 * Answers closest-point and ray queries with plain functions that share no state and hand results
 * back through reference parameters. The closest-point functions build on each other: segment
 * against triangle falls back on the point-triangle and segment-segment tests, and the capsule ray
 * uses the point-segment and sphere tests. Box queries first turn their input into the box's own
 * frame, where the box is axis-aligned about the origin, and turn the result back. Distances
 * between shapes are squared, while ray distances are plain lengths along a unit direction. A ray
 * query that returns false leaves its outputs untouched.
 */
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>

namespace engine::shape {
namespace {

// Mostly compared with squared lengths, where 1e-8 means a length of 1e-4.
constexpr float kEpsilon = 1e-8f;

// Tests that p is on the inner side of each edge; points on an edge count as inside. n must follow
// the winding a, b, c but need not be unit length. An offset of p along n drops out of the
// products, so p is judged by its projection onto the plane.
bool PointInTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c, Vec3 n) {
    return glm::dot(glm::cross(b - a, p - a), n) >= 0.0f &&
           glm::dot(glm::cross(c - b, p - b), n) >= 0.0f &&
           glm::dot(glm::cross(a - c, p - c), n) >= 0.0f;
}

// The box is centred on the origin, and only axes where p sticks out count. For half (1, 1, 1) and
// p (3, 0.5, -2) the excesses are 2, none and 1, giving 5; a point inside gives 0.
float SqDistPointAabb(Vec3 p, Vec3 half) {
    float d = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float excess = std::abs(p[i]) - half[i];
        if (excess > 0.0f) {
            d += excess * excess;
        }
    }
    return d;
}

Vec3 ClampToAabb(Vec3 p, Vec3 half) {
    return glm::clamp(p, -half, half);
}

}  // namespace

float ClosestPointSegment(Vec3 p, Vec3 a, Vec3 b, Vec3& closest) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment too short to divide by its squared length is treated as the point a.
    float t = len2 > kEpsilon ? glm::dot(p - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    closest = a + ab * t;
    const Vec3 d = p - closest;
    return glm::dot(d, d);
}

float ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2) {
    const Vec3 d1 = q1 - p1;
    const Vec3 d2 = q2 - p2;
    const Vec3 r = p1 - p2;
    const float a = glm::dot(d1, d1);
    const float e = glm::dot(d2, d2);
    const float f = glm::dot(d2, r);
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e <= kEpsilon) {
        c1 = p1;
        c2 = p2;
        return glm::dot(c1 - c2, c1 - c2);
    }
    // The first segment is a point here, so s stays 0 and only the place on the second is sought.
    if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            // Near zero when the segments are parallel. Any s then serves as a start, so 0 is
            // taken and t follows from it.
            const float denom = a * e - b * b;
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Clamping t moves the point on the second segment, so s must be found again for that
            // end. For (0,0,0)-(4,0,0) against (1,1,0)-(2,2,0), s is first 0 and t is -1; t
            // becomes 0 and s becomes 4/16 = 0.25, giving the points (1,0,0) and (1,1,0).
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
    return glm::dot(c1 - c2, c1 - c2);
}

// Finds which region p lies in, the corners and edges first, and returns the nearest point of that
// corner or edge. The face is left for last, when p projects inside the triangle.
Vec3 ClosestPointTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 ab = b - a;
    const Vec3 ac = c - a;
    const Vec3 ap = p - a;
    const float d1 = glm::dot(ab, ap);
    const float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    const Vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp);
    const float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    // vc is the unscaled weight of corner c, so a value of 0 or less puts p on or beyond edge ab.
    // With ab 4 long and p 1 along it, d1 is 4 and d3 is -12, and the fraction is 4/16 = 0.25.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        return a + ab * (d1 / (d1 - d3));
    }
    const Vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp);
    const float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    // The three weights are scaled to sum to 1; a's share is implied by starting from a.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

float ClosestSegmentTriangle(Vec3 p, Vec3 q, Vec3 a, Vec3 b, Vec3 c, Vec3& onSegment,
                             Vec3& onTriangle) {
    const Vec3 n = glm::cross(b - a, c - a);
    const float n2 = glm::dot(n, n);
    // A triangle with almost no area has no usable normal, so it goes straight to the end and edge
    // tests below.
    if (n2 > kEpsilon) {
        // The segment crossing the triangle's plane inside the triangle touches it.
        const float dp = glm::dot(p - a, n);
        const float dq = glm::dot(q - a, n);
        if ((dp <= 0.0f && dq >= 0.0f) || (dp >= 0.0f && dq <= 0.0f)) {
            const float denom = dp - dq;
            // When both ends lie in the plane the division has no meaning, so only p is tried
            // here; other contacts are left to the edge tests.
            const float t = std::abs(denom) > kEpsilon ? dp / denom : 0.0f;
            const Vec3 x = p + (q - p) * t;
            if (PointInTriangle(x, a, b, c, n)) {
                onSegment = x;
                onTriangle = x;
                return 0.0f;
            }
        } else {
            // Wholly on one side: when the end nearer the plane lies over the triangle, its
            // foot is the nearest point (the distance to the plane only grows along the
            // segment, and no point of the triangle is nearer than the plane). The usual
            // case of a capsule standing on the ground.
            const bool pNearer = std::abs(dp) <= std::abs(dq);
            const Vec3 end = pNearer ? p : q;
            // dp and dq are plane distances times the length of n, hence the division by n2. With
            // n (0, 4, 0) and an end 3 above the plane, dp is 12 and 12/16 of n is exactly the
            // drop of 3.
            const Vec3 foot = end - n * ((pNearer ? dp : dq) / n2);
            if (PointInTriangle(foot, a, b, c, n)) {
                onSegment = end;
                onTriangle = foot;
                const Vec3 d = end - foot;
                return glm::dot(d, d);
            }
        }
    }
    // A segment that does not pass through the face is nearest at one of its own ends or at a
    // triangle edge, so these five candidates cover what is left. On a tie the earlier one stays.
    float best = 1e30f;
    auto consider = [&](float d2, Vec3 s, Vec3 tri) {
        if (d2 < best) {
            best = d2;
            onSegment = s;
            onTriangle = tri;
        }
    };
    const Vec3 tp = ClosestPointTriangle(p, a, b, c);
    consider(glm::dot(p - tp, p - tp), p, tp);
    const Vec3 tq = ClosestPointTriangle(q, a, b, c);
    consider(glm::dot(q - tq, q - tq), q, tq);
    Vec3 s;
    Vec3 e;
    consider(ClosestSegmentSegment(p, q, a, b, s, e), s, e);
    consider(ClosestSegmentSegment(p, q, b, c, s, e), s, e);
    consider(ClosestSegmentSegment(p, q, c, a, s, e), s, e);
    return best;
}

float ClosestSegmentBox(Vec3 p, Vec3 q, Vec3 center, Quat rotation, Vec3 half, Vec3& onSegment,
                        Vec3& onBox) {
    // The conjugate undoes the rotation only if it is a unit quaternion. Rotation keeps lengths,
    // so the squared distances found in the box's frame need no conversion.
    const Quat inv = glm::conjugate(rotation);
    const Vec3 lp = inv * (p - center);
    const Vec3 lq = inv * (q - center);
    const Vec3 d = lq - lp;
    if (d.y != 0.0f && std::abs(d.x) + std::abs(d.z) <= 1e-6f * std::abs(d.y)) {
        // Parallel to the box's height (an upright capsule against a box turned about the
        // vertical only): the distance across is the same all along, so the nearest point is
        // found directly: the segment's end nearest the box when they do not overlap in
        // height, else the furthest point along it that does, where the search below ends.
        const float tA = (-half.y - lp.y) / d.y;
        const float tB = (half.y - lp.y) / d.y;
        // Taking min and max makes this work for segments running up or down. With half.y 1 and a
        // segment from height 0.5 to 2.5, tA is -0.75 and tB is 0.25, so t is 0.25, where the
        // segment leaves through the top.
        const float t = std::max(tA, tB) < 0.0f   ? 0.0f
                        : std::min(tA, tB) > 1.0f ? 1.0f
                                                  : std::min(std::max(tA, tB), 1.0f);
        const Vec3 ls(lp.x, lp.y + d.y * t, lp.z);
        onSegment = center + rotation * ls;
        onBox = center + rotation * ClampToAabb(ls, half);
        return SqDistPointAabb(ls, half);
    }
    // The squared distance to a convex set is convex along the segment: a golden-section
    // search finds its minimum; endpoints are checked as well.
    float lo = 0.0f;
    float hi = 1.0f;
    constexpr float kRatio = 0.6180340f;
    float x1 = hi - kRatio * (hi - lo);
    float x2 = lo + kRatio * (hi - lo);
    float f1 = SqDistPointAabb(lp + d * x1, half);
    float f2 = SqDistPointAabb(lp + d * x2, half);
    const bool degenerate = glm::dot(d, d) < kEpsilon;
    // Each round drops about 38% of the range and reuses one of the two samples, so only one new
    // distance is needed. After 24 rounds about 1e-5 of the segment is left. Equal samples drop
    // the lower part, so the search drifts towards q across a flat minimum.
    for (int i = 0; i < 24 && !degenerate; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kRatio * (hi - lo);
            f1 = SqDistPointAabb(lp + d * x1, half);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kRatio * (hi - lo);
            f2 = SqDistPointAabb(lp + d * x2, half);
        }
    }
    float t = degenerate ? 0.0f : 0.5f * (lo + hi);
    float best = SqDistPointAabb(lp + d * t, half);
    // The search ends at the middle of its last range and so never quite reaches an end of the
    // segment.
    for (float end : {0.0f, 1.0f}) {
        const float f = SqDistPointAabb(lp + d * end, half);
        if (f < best) {
            best = f;
            t = end;
        }
    }
    const Vec3 ls = lp + d * t;
    onSegment = center + rotation * ls;
    onBox = center + rotation * ClampToAabb(ls, half);
    return best;
}

bool RaySphere(Vec3 origin, Vec3 dir, float maxDistance, Vec3 center, float radius, float& distance,
               Vec3& normal) {
    const Vec3 m = origin - center;
    const float c = glm::dot(m, m) - radius * radius;
    // An origin inside the sphere or on its surface counts as no hit.
    if (c <= 0.0f) {
        return false;
    }
    const float b = glm::dot(m, dir);
    if (b > 0.0f) {
        return false;
    }
    // The quadratic has no leading factor because dir is a unit vector. From 5 away, straight at a
    // sphere of radius 1, c is 24, b is -5 and disc is 1, so t is 4.
    const float disc = b * b - c;
    if (disc < 0.0f) {
        return false;
    }
    const float t = -b - std::sqrt(disc);
    if (t > maxDistance) {
        return false;
    }
    distance = std::max(t, 0.0f);
    normal = Normalized(origin + dir * distance - center);
    return true;
}

bool RayCapsule(Vec3 origin, Vec3 dir, float maxDistance, Vec3 a, Vec3 b, float radius,
                float& distance, Vec3& normal) {
    Vec3 nearest;
    // The whole capsule is checked first because its parts are tested separately below: a ray
    // starting in the middle would otherwise hit an end sphere from within the capsule.
    if (ClosestPointSegment(origin, a, b, nearest) <= radius * radius) {
        return false;
    }
    // Infinite cylinder about ab, then the end spheres.
    float best = maxDistance;
    bool hit = false;
    const Vec3 axis = b - a;
    const float axisLen2 = glm::dot(axis, axis);
    if (axisLen2 > kEpsilon) {
        const Vec3 w = origin - a;
        const float dd = glm::dot(dir, axis) / axisLen2;
        const float wd = glm::dot(w, axis) / axisLen2;
        // Removing the part along the axis turns the cylinder into a circle, leaving a quadratic
        // in t. A ray parallel to the axis has qa near 0 and can only meet the end spheres.
        const Vec3 u = dir - axis * dd;
        const Vec3 v = w - axis * wd;
        const float qa = glm::dot(u, u);
        const float qb = 2.0f * glm::dot(u, v);
        const float qc = glm::dot(v, v) - radius * radius;
        const float disc = qb * qb - 4.0f * qa * qc;
        if (qa > kEpsilon && disc >= 0.0f) {
            const float t = (-qb - std::sqrt(disc)) / (2.0f * qa);
            const float along = wd + dd * t;
            // `along` runs from 0 at a to 1 at b; outside that range the hit is on the endless
            // cylinder, not on the capsule.
            if (t >= 0.0f && t <= best && along >= 0.0f && along <= 1.0f) {
                best = t;
                hit = true;
                const Vec3 point = origin + dir * t;
                normal = Normalized(point - (a + axis * along));
            }
        }
    }
    for (Vec3 end : {a, b}) {
        float t = 0.0f;
        Vec3 n;
        // Passing `best` as the limit lets a sphere replace the cylinder hit only when it is at
        // least as near.
        if (RaySphere(origin, dir, best, end, radius, t, n) && t <= best) {
            best = t;
            normal = n;
            hit = true;
        }
    }
    if (hit) {
        distance = best;
    }
    return hit;
}

bool RayBox(Vec3 origin, Vec3 dir, float maxDistance, Vec3 center, Quat rotation, Vec3 half,
            float& distance, Vec3& normal) {
    const Quat inv = glm::conjugate(rotation);
    const Vec3 o = inv * (origin - center);
    const Vec3 d = inv * dir;
    // Narrows the range of t in which the ray is between each pair of faces. Starting at 0 and
    // maxDistance also rules out boxes behind the ray or too far away.
    float tMin = 0.0f;
    float tMax = maxDistance;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces never crosses them, so it either lies between them
        // throughout or misses; this also avoids dividing by almost zero.
        if (std::abs(d[i]) < kEpsilon) {
            if (o[i] < -half[i] || o[i] > half[i]) {
                return false;
            }
            continue;
        }
        const float inv_d = 1.0f / d[i];
        float t1 = (-half[i] - o[i]) * inv_d;
        float t2 = (half[i] - o[i]) * inv_d;
        float s = -1.0f;
        // A ray moving in the negative direction enters by the positive face, so the order and the
        // normal's sign flip. From x = -3 towards +x at a half size of 1, t1 is 2, t2 is 4 and the
        // normal is -x.
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tMin) {
            tMin = t1;
            axis = i;
            sign = s;
        }
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return false;
        }
    }
    if (axis < 0) {
        return false;  // starts inside
    }
    Vec3 n(0.0f);
    n[axis] = sign;
    distance = tMin;
    normal = rotation * n;
    return true;
}

bool RayTriangle(Vec3 origin, Vec3 dir, float maxDistance, Vec3 a, Vec3 b, Vec3 c, float& distance,
                 Vec3& normal) {
    const Vec3 e1 = b - a;
    const Vec3 e2 = c - a;
    const Vec3 pv = glm::cross(dir, e2);
    const float det = glm::dot(e1, pv);
    // Near zero when the ray runs along the plane or the triangle has almost no area. Comparing
    // the absolute value keeps hits from both sides.
    if (std::abs(det) < 1e-10f) {
        return false;
    }
    const float invDet = 1.0f / det;
    const Vec3 tv = origin - a;
    // u and v are the weights of b and c at the hit, so inside means neither is negative and their
    // sum is at most 1. A ray down from (0.25, 0.25, 2) onto (0,0,0), (1,0,0), (0,1,0) gives u = v
    // = 0.25 and t = 2.
    const float u = glm::dot(tv, pv) * invDet;
    if (u < 0.0f || u > 1.0f) {
        return false;
    }
    const Vec3 qv = glm::cross(tv, e1);
    const float v = glm::dot(dir, qv) * invDet;
    if (v < 0.0f || u + v > 1.0f) {
        return false;
    }
    const float t = glm::dot(e2, qv) * invDet;
    if (t < 0.0f || t > maxDistance) {
        return false;
    }
    distance = t;
    Vec3 n = Normalized(glm::cross(e1, e2));
    // The cross product's direction depends on the winding, so it is turned against the ray.
    if (glm::dot(n, dir) > 0.0f) {
        n = -n;
    }
    normal = n;
    return true;
}

}  // namespace engine::shape
