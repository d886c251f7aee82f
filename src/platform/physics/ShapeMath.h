#pragma once
// Closest-point and ray queries on segments, triangles and boxes: the geometry behind the
// character mover's own capsule sweep and the static grid's ray tests.

#include "platform/core/Math.h"

namespace engine::shape {

// Squared distance from p to segment ab; `closest` receives the nearest point of the segment.
float ClosestPointSegment(Vec3 p, Vec3 a, Vec3 b, Vec3& closest);
// Squared distance between segments p1q1 and p2q2 and their nearest points.
float ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1, Vec3& c2);
// Nearest point of triangle abc to p.
Vec3 ClosestPointTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);
// Squared distance between segment pq and triangle abc (0 when they cross).
float ClosestSegmentTriangle(Vec3 p, Vec3 q, Vec3 a, Vec3 b, Vec3 c, Vec3& onSegment,
                             Vec3& onTriangle);
// Squared distance between segment pq and an oriented box, with the nearest points.
float ClosestSegmentBox(Vec3 p, Vec3 q, Vec3 center, Quat rotation, Vec3 half, Vec3& onSegment,
                        Vec3& onBox);

// Ray queries: `dir` is a unit vector; on a hit within maxDistance they return true and set
// the distance and the surface normal. A ray that starts inside a solid does not hit it.
bool RaySphere(Vec3 origin, Vec3 dir, float maxDistance, Vec3 center, float radius, float& distance,
               Vec3& normal);
bool RayCapsule(Vec3 origin, Vec3 dir, float maxDistance, Vec3 a, Vec3 b, float radius,
                float& distance, Vec3& normal);
bool RayBox(Vec3 origin, Vec3 dir, float maxDistance, Vec3 center, Quat rotation, Vec3 half,
            float& distance, Vec3& normal);
// Two-sided; the normal faces the ray's origin.
bool RayTriangle(Vec3 origin, Vec3 dir, float maxDistance, Vec3 a, Vec3 b, Vec3 c, float& distance,
                 Vec3& normal);

}  // namespace engine::shape
