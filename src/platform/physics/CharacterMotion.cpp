#include "platform/physics/CharacterMotion.h"

// Sections, in order: small helpers (Flat, Overlaps); gathering the shapes near a move
// (Gather, Covered); one shape's contact with the capsule (Contact); the move's resolution
// against what was gathered (Resolve); a whole move, step by step (Move).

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
constexpr int kCharacterIterations = 3;  // rounds while only other characters push

Vec3 Flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

template <class Bounded>
bool Overlaps(const Bounded& g, Vec3 min, Vec3 max) {
    return CollisionGrid::BoxesOverlap(g.boundsMin, g.boundsMax, min, max);
}

// Nearest points of two upright segments (another character's capsule): the general
// segment-segment solution in one dimension; parallel, so the lower end of p1q1 is taken
// where their heights overlap.
[[gnu::always_inline]] inline float ClosestUpright(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, Vec3& c1,
                                                   Vec3& c2) {
    constexpr float kEpsilon = 1e-8f;
    const float d1 = q1.y - p1.y;
    const float d2 = q2.y - p2.y;
    const float r = p1.y - p2.y;
    const float a = d1 * d1;
    const float e = d2 * d2;
    float s = 0.0f;
    float t = 0.0f;
    if (a <= kEpsilon && e > kEpsilon) {
        t = std::clamp(d2 * r / e, 0.0f, 1.0f);
    } else if (a > kEpsilon) {
        const float c = d1 * r;
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            t = d2 * r / e;
            if (t < 0.0f) {
                t = 0.0f;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f;
                s = std::clamp((d1 * d2 - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = Vec3(p1.x, p1.y + d1 * s, p1.z);
    c2 = Vec3(p2.x, p2.y + d2 * t, p2.z);
    const Vec3 d = c1 - c2;
    return glm::dot(d, d);
}

}  // namespace

CharacterMotion::CharacterMotion(CollisionGrid& g) : grid(g) {
    // A capsule squeezed in a horde gathers a few hundred shapes; room for them up front.
    candidates.resize(kCandidateRoom);
    shapes.resize(kCandidateRoom);
    filed.reserve(kCandidateRoom);
}

void CharacterMotion::Gather(Vec3 center, float flat, float up) {
    candidateCount = 0;
    gatheredAt = center;
    gatheredFlat = flat;
    gatheredUp = up;
    const Vec3 extent(shape.radius + flat, shape.halfSegment + shape.radius + up,
                      shape.radius + flat);
    constexpr std::uint32_t kNeverBlock = GridTagTrigger | GridTagDynamicBody;
    const Vec3 min = center - extent;
    const Vec3 max = center + extent;
    // Every item filed near is asked for first, then tested: in a horde most of them are
    // other capsules scattered in memory, and their fetches overlap.
    filed.clear();
    grid.CollectFiled(min, max, layers, filed);
    for (int id : filed) {
        grid.PrefetchBounds(id);
    }
    std::size_t kept = 0;
    for (int id : filed) {
        filed[kept] = id;
        kept +=
            static_cast<std::size_t>(grid.OverlapsOther(id, min, max, ignoreOwner, kNeverBlock));
    }
    for (std::size_t i = 0; i < kept; ++i) {
        grid.Prefetch(filed[i]);
    }
    // Written in place, without a jump per item: whether it is a character's capsule or
    // another shape is mixed at random in the grid's order.
    if (candidates.size() < kept) {
        candidates.resize(kept);
        shapes.resize(kept);
    }
    std::size_t shapeCount = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        const GridItem& item = grid.item(filed[i]);
        Candidate& n = candidates[i];
        n.boundsMin = item.boundsMin;
        n.boundsMax = item.boundsMax;
        n.a = item.a;
        n.bY = item.b.y;
        n.radius = item.radius;
        n.upright = item.kind == GridShape::Capsule && item.a.x == item.b.x && item.a.z == item.b.z;
        n.character = (item.tags & GridTagCharacter) != 0;
        shapes[shapeCount] = item;
        n.item = n.upright ? filed[i] : static_cast<int>(shapeCount);
        shapeCount += static_cast<std::size_t>(!n.upright);
    }
    candidateCount = kept;
}

bool CharacterMotion::Covered(Vec3 c, float flat, float up) const {
    return gatheredFlat >= 0.0f && std::abs(c.x - gatheredAt.x) + flat <= gatheredFlat &&
           std::abs(c.z - gatheredAt.z) + flat <= gatheredFlat &&
           std::abs(c.y - gatheredAt.y) + up <= gatheredUp;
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
            d2 = item.a.x == item.b.x && item.a.z == item.b.z
                     ? ClosestUpright(p, q, item.a, item.b, onCapsule, onItem)
                     : shape::ClosestSegmentSegment(p, q, item.a, item.b, onCapsule, onItem);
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

[[gnu::always_inline]] inline bool CharacterMotion::Touches(Vec3 center, const Candidate& n,
                                                            Touch& touch) const {
    if (!n.upright) {
        return Contact(center, shapes[static_cast<std::size_t>(n.item)], touch);
    }
    // Contact's own steps for an upright capsule, in its order, on the packed copy.
    const Vec3 p = center - Up() * shape.halfSegment;
    const Vec3 q = center + Up() * shape.halfSegment;
    Vec3 onCapsule;
    Vec3 onItem;
    const float d2 = ClosestUpright(p, q, n.a, Vec3(n.a.x, n.bY, n.a.z), onCapsule, onItem);
    const float reach = shape.radius + n.radius;
    if (d2 >= reach * reach) {
        return false;
    }
    const float dist = std::sqrt(d2);
    if (!(dist > 1e-5f)) {
        // Core to core: the rare push straight away, as Contact decides it (the grid does
        // not change during a move).
        return Contact(center, grid.item(n.item), touch);
    }
    touch.point = onItem;
    touch.onWalkableFace = false;
    touch.normal = (onCapsule - onItem) / dist;
    touch.depth = reach - dist;
    return true;
}

CharacterMotion::Resolved CharacterMotion::Resolve(Vec3 center) {
    Resolved out;
    out.center = center;
    const Vec3 extent(shape.radius, shape.halfSegment + shape.radius, shape.radius);
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        bool pushed = false;
        bool fixedPush = false;
        for (std::size_t i = 0; i < candidateCount; ++i) {
            const Candidate& near = candidates[i];
            if (!Overlaps(near, out.center - extent, out.center + extent)) {
                continue;
            }
            Touch touch;
            if (!Touches(out.center, near, touch) || touch.depth <= 1e-5f) {
                continue;
            }
            pushed = true;
            fixedPush = fixedPush || !near.character;
            const Vec3 n = touch.normal;
            const float depth = touch.depth + 1e-4f;
            const Vec3 bottom = out.center - Up() * shape.halfSegment;
            const float feet = bottom.y - shape.radius;
            // Only a walkable top's edge needs the distance across (most pushes are by
            // other characters and the ground).
            const bool stepEdge = n.y < cosSlope && touch.onWalkableFace &&
                                  touch.point.y < bottom.y &&
                                  touch.point.y - feet <= stepOffset + 1e-4f;
            const float reachAcross = stepEdge ? Magnitude(Flat(bottom - touch.point)) : 0.0f;
            if (stepEdge && reachAcross < shape.radius) {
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
            } else if (const float flat = std::sqrt(n.x * n.x + n.z * n.z); flat > 0.25f) {
                // Wall or too steep: sideways only, so it cannot be climbed.
                out.flags |= kSides;
                out.sideByFixed = out.sideByFixed || !near.character;
                // Across by (n.x, n.z) / flat * (depth / flat); the height gets the sum's +0
                // on its own (turning a -0 into +0, as the sum did), so that it does not wait
                // for the push across and the next contact's heights are worked out ahead.
                const float across = depth / flat;
                out.center.x += n.x / flat * across;
                out.center.y += 0.0f;
                out.center.z += n.z / flat * across;
            } else {
                out.flags |= kSides;
                out.sideByFixed = out.sideByFixed || !near.character;
                out.center += n * depth;
            }
        }
        if (!pushed) {
            return out;
        }
        if (iteration + 1 >= kCharacterIterations && !fixedPush) {
            // Only other characters still push: squeezed in a crowd, which more rounds
            // rarely resolve; the check below decides.
            break;
        }
    }
    for (std::size_t i = 0; i < candidateCount; ++i) {
        const Candidate& near = candidates[i];
        Touch touch;
        if (Overlaps(near, out.center - extent, out.center + extent) &&
            Touches(out.center, near, touch) && touch.depth > kTolerance) {
            out.clear = false;
            break;
        }
    }
    return out;
}

CharacterMoveResult CharacterMotion::Move(const CharacterShape& s, Vec3 motion,
                                          const CharacterMoveSettings& settings, int ignore,
                                          std::uint32_t blockLayers) {
    shape = s;
    ignoreOwner = ignore;
    layers = blockLayers;
    // Every zombie has the same slope limit: its cosine is found again only when it changes.
    if (const float slope = std::clamp(settings.slopeLimitDegrees, 0.0f, 90.0f);
        !(slope == cosSlopeOf)) {
        cosSlopeOf = slope;
        cosSlope = std::cos(slope * kDeg2Rad);
    }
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
    // The box gathered covers up to eight sub-steps, the step offset above and below, and
    // a margin for being pushed out of what the capsule meets.
    constexpr float kMargin = 0.1f;
    const float stretch = static_cast<float>(std::min(steps, 8));
    const float flatReach = subFlatLength * stretch + kMargin;
    const float upReach = std::abs(sub.y) * stretch + step + kMargin;
    gatheredFlat = -1.0f;
    Vec3 center = s.center;
    std::uint32_t lastFlags = 0;
    for (int i = 0; i < steps; ++i) {
        const Vec3 before = center;
        // This sub-step and its step tries stay within the sub-step across and the step
        // offset above.
        if (!Covered(before, subFlatLength, std::abs(sub.y) + step)) {
            Gather(before, flatReach, upReach);
        }
        Resolved moved = Resolve(before + sub);
        if ((moved.flags & kSides) != 0 && moved.sideByFixed && step > 0.0f &&
            subFlatLength > 1e-6f) {
            // Blocked sideways (by a wall or a step, not another character): try up by the
            // step offset, across, and back down.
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
        if (moved.clear && !Covered(moved.center, 0.0f, 0.0f)) {
            // Pushed out of the gathered box: look again around where it ended.
            const std::uint32_t flags = moved.flags;
            Gather(moved.center, flatReach, upReach);
            moved = Resolve(moved.center);
            moved.flags |= flags;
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
