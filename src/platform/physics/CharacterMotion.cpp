#include "platform/physics/CharacterMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ShapeMath.h"

namespace engine {
namespace {

constexpr std::uint32_t kSides = 1;
constexpr std::uint32_t kAbove = 2;
constexpr std::uint32_t kBelow = 4;
constexpr float kTolerance = 0.004f;  // overlap accepted at the end of a move
constexpr int kIterations = 6;

Vec3 Flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

bool Overlaps(const GridItem& g, Vec3 min, Vec3 max) {
    return g.boundsMin.x <= max.x && g.boundsMax.x >= min.x && g.boundsMin.y <= max.y &&
           g.boundsMax.y >= min.y && g.boundsMin.z <= max.z && g.boundsMax.z >= min.z;
}

}  // namespace

CharacterMotion::CharacterMotion(CollisionGrid& g, const Filter& a) : grid(g), accept(a) {}

void CharacterMotion::Gather(Vec3 center, float reach) {
    candidates.clear();
    const Vec3 extent(shape.radius + reach, shape.halfSegment + shape.radius + reach,
                      shape.radius + reach);
    grid.Query(center - extent, center + extent, [&](int id, const GridItem& item) {
        if (accept(id, item)) {
            candidates.push_back(id);
        }
    });
}

bool CharacterMotion::Contact(Vec3 center, const GridItem& item, Touch& touch) const {
    Vec3& normal = touch.normal;
    float& depth = touch.depth;
    const Vec3 p = center - Up() * shape.halfSegment;
    const Vec3 q = center + Up() * shape.halfSegment;
    const float r = shape.radius;
    Vec3 onCapsule;
    Vec3 onItem;
    float reach = r;
    float d2 = 0.0f;
    switch (item.kind) {
        case GridShape::Sphere:
            d2 = shape::ClosestPointSegment(item.a, p, q, onCapsule);
            onItem = item.a;
            reach = r + item.radius;
            break;
        case GridShape::Capsule:
            d2 = shape::ClosestSegmentSegment(p, q, item.a, item.b, onCapsule, onItem);
            reach = r + item.radius;
            break;
        case GridShape::Box:
            d2 =
                shape::ClosestSegmentBox(p, q, item.a, item.rotation, item.half, onCapsule, onItem);
            break;
        case GridShape::Triangle:
            d2 = shape::ClosestSegmentTriangle(p, q, item.a, item.b, item.c, onCapsule, onItem);
            break;
    }
    if (d2 >= reach * reach) {
        return false;
    }
    touch.point = onItem;
    touch.onWalkableFace = false;
    if (item.kind == GridShape::Box) {
        // On a face whose outward normal is walkable (the top of a step)?
        const Vec3 local = glm::conjugate(item.rotation) * (onItem - item.a);
        for (int i = 0; i < 3 && !touch.onWalkableFace; ++i) {
            for (float sign : {1.0f, -1.0f}) {
                Vec3 axis(0.0f);
                axis[i] = sign;
                if (std::abs(local[i] - sign * item.half[i]) < 1e-3f &&
                    (item.rotation * axis).y >= cosSlope) {
                    touch.onWalkableFace = true;
                }
            }
        }
    } else if (item.kind == GridShape::Triangle) {
        const Vec3 n = Normalized(glm::cross(item.b - item.a, item.c - item.a));
        touch.onWalkableFace = std::abs(n.y) >= cosSlope;
    }
    const float dist = std::sqrt(d2);
    if (dist > 1e-5f) {
        normal = (onCapsule - onItem) / dist;
        depth = reach - dist;
        return true;
    }
    // The capsule's core touches the shape: push out along the cheapest direction.
    if (item.kind == GridShape::Box) {
        const Quat inv = glm::conjugate(item.rotation);
        const Vec3 lp = inv * (p - item.a);
        const Vec3 lq = inv * (q - item.a);
        float best = 1e30f;
        Vec3 bestAxis(0.0f, 1.0f, 0.0f);
        for (int i = 0; i < 3; ++i) {
            const float up = item.half[i] + r - std::min(lp[i], lq[i]);
            const float down = std::max(lp[i], lq[i]) + item.half[i] + r;
            Vec3 axis(0.0f);
            if (up < best) {
                best = up;
                axis[i] = 1.0f;
                bestAxis = axis;
            }
            if (down < best) {
                best = down;
                axis = Vec3(0.0f);
                axis[i] = -1.0f;
                bestAxis = axis;
            }
        }
        normal = item.rotation * bestAxis;
        depth = best;
        return true;
    }
    if (item.kind == GridShape::Triangle) {
        Vec3 n = Normalized(glm::cross(item.b - item.a, item.c - item.a));
        if (glm::dot(center - item.a, n) < 0.0f) {
            n = -n;
        }
        normal = n;
        depth = r - std::min(glm::dot(p - item.a, n), glm::dot(q - item.a, n));
        return true;
    }
    Vec3 away =
        Flat(center - (item.kind == GridShape::Capsule ? 0.5f * (item.a + item.b) : item.a));
    normal = glm::dot(away, away) > 1e-10f ? Normalized(away) : Right();
    depth = reach;
    return true;
}

CharacterMotion::Resolved CharacterMotion::Resolve(Vec3 center) {
    Resolved out;
    out.center = center;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        bool pushed = false;
        const Vec3 extent(shape.radius, shape.halfSegment + shape.radius, shape.radius);
        for (int id : candidates) {
            const GridItem& item = grid.item(id);
            if (!Overlaps(item, out.center - extent, out.center + extent)) {
                continue;
            }
            Touch touch;
            if (!Contact(out.center, item, touch) || touch.depth <= 1e-5f) {
                continue;
            }
            pushed = true;
            const Vec3 n = touch.normal;
            const float depth = touch.depth + 1e-4f;
            const float flat = std::sqrt(n.x * n.x + n.z * n.z);
            const Vec3 bottom = out.center - Up() * shape.halfSegment;
            const float feet = bottom.y - shape.radius;
            const Vec3 across = Flat(bottom - touch.point);
            const float reachAcross = Magnitude(across);
            if (n.y < cosSlope && touch.onWalkableFace && touch.point.y < bottom.y &&
                touch.point.y - feet <= stepOffset + 1e-4f && reachAcross < shape.radius) {
                // The edge of a walkable top within step height under the lower cap: ride
                // up onto it, so that low steps are climbed as they are walked into.
                const float lift =
                    std::sqrt(shape.radius * shape.radius - reachAcross * reachAcross) -
                    (bottom.y - touch.point.y);
                out.flags |= kBelow;
                out.center.y += std::max(lift, 0.0f) + 1e-4f;
            } else if (n.y >= cosSlope) {
                // Walkable: straight up, so standing on a slope does not slide.
                out.flags |= kBelow;
                out.center.y += depth / n.y;
            } else if (n.y <= -0.3f) {
                out.flags |= kAbove;
                out.center += n * depth;
            } else if (flat > 0.25f) {
                // Wall or too steep: sideways only, so it cannot be climbed.
                out.flags |= kSides;
                out.center += Vec3(n.x, 0.0f, n.z) / flat * (depth / flat);
            } else {
                out.flags |= kSides;
                out.center += n * depth;
            }
        }
        if (!pushed) {
            return out;
        }
    }
    for (int id : candidates) {
        Touch touch;
        if (Contact(out.center, grid.item(id), touch) && touch.depth > kTolerance) {
            out.clear = false;
            break;
        }
    }
    return out;
}

CharacterMoveResult CharacterMotion::Move(const CharacterShape& s, Vec3 motion,
                                          const CharacterMoveSettings& settings) {
    shape = s;
    cosSlope = std::cos(std::clamp(settings.slopeLimitDegrees, 0.0f, 90.0f) * kDeg2Rad);
    stepOffset = settings.stepOffset;
    CharacterMoveResult result;
    result.center = s.center;
    const float length = Magnitude(motion);
    const float maxStep = std::max(shape.radius * 0.5f, 1e-3f);
    const int steps = std::clamp(static_cast<int>(std::ceil(length / maxStep)), 1, 512);
    const Vec3 sub = motion / static_cast<float>(steps);
    const Vec3 subFlat = Flat(sub);
    const float subFlatLength = Magnitude(subFlat);
    const float step = settings.stepOffset;
    Vec3 center = s.center;
    std::uint32_t lastFlags = 0;
    // Candidates are gathered for a stretch of sub-steps at a time.
    float gatheredReach = -1.0f;
    Vec3 gatheredAt = center;
    for (int i = 0; i < steps; ++i) {
        const Vec3 before = center;
        const float reach = Magnitude(sub) + step + 0.05f;
        if (gatheredReach < 0.0f || Magnitude(center - gatheredAt) + reach > gatheredReach) {
            gatheredReach = std::min(length, 8.0f * maxStep) + reach;
            gatheredAt = center;
            Gather(center, gatheredReach);
        }
        Resolved moved = Resolve(before + sub);
        if ((moved.flags & kSides) != 0 && step > 0.0f && subFlatLength > 1e-6f) {
            // Blocked sideways: try up by the step offset, across, and back down.
            const Vec3 along = subFlat / subFlatLength;
            const float progress = glm::dot(Flat(moved.center - before), along);
            if (progress < subFlatLength * 0.9f) {
                Resolved up = Resolve(before + Up() * step);
                if ((up.flags & kAbove) == 0 && up.clear) {
                    Resolved across = Resolve(up.center + subFlat);
                    const float drop = step + std::max(-sub.y, 0.0f);
                    Resolved down = Resolve(across.center - Up() * drop);
                    const float climbed = glm::dot(Flat(down.center - before), along);
                    if (down.clear && (down.flags & kBelow) != 0 && climbed > progress + 1e-4f &&
                        down.center.y <= before.y + step + 1e-3f) {
                        moved = down;
                        moved.flags |= kBelow;
                    }
                }
            }
        }
        if (!moved.clear) {
            // Could not be resolved (squeezed): this sub-step does not happen.
            lastFlags = moved.flags;
            result.flags |= moved.flags;
            continue;
        }
        center = moved.center;
        lastFlags = moved.flags;
        result.flags |= moved.flags;
    }
    result.center = center;
    // Grounded reflects the end of the move.
    result.flags = (result.flags & ~kBelow) | (lastFlags & kBelow);
    return result;
}

}  // namespace engine
