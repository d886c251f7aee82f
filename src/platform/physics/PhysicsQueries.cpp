// Queries and character moves: rays, sphere overlaps and capsule moves on our grid (or,
// for comparison, through Bullet's ray test and convex sweep), and the static geometry for
// the navigation mesh.

#include <algorithm>
#include <cmath>

#include "platform/core/JobSystem.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/PhysicsWorldInternal.h"
#include "platform/physics/ShapeMath.h"

namespace engine {
namespace {

// Bullet's own ray test with our mask and trigger rules.
struct LibraryRay : btCollisionWorld::ClosestRayResultCallback {
    // Keeps the closest hit through its base class; only the choice of what may be hit is ours.
    LibraryRay(const PhysicsWorld::Impl& i, const btVector3& from, const btVector3& to,
               std::uint32_t m, bool t)
        : ClosestRayResultCallback(from, to), impl(i), mask(m), triggers(t) {}
    // Replaces Bullet's own group and mask test altogether. Objects without a proxy id are passed
    // over.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const int id = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
        if (id < 0) {
            return false;
        }
        const Proxy& p = impl.proxies[static_cast<std::size_t>(id)];
        // The layer is asked of the object and not of the proxy, so a change since the last Sync
        // already counts. Layer 3 is hit when the mask contains 8.
        return (mask & (1u << static_cast<unsigned>(p.owner->layer()))) != 0 &&
               (triggers || !p.trigger);
    }
    const PhysicsWorld::Impl& impl;
    std::uint32_t mask;
    bool triggers;
};

// Bullet's convex sweep for the character comparison path.
struct LibrarySweep : btCollisionWorld::ClosestConvexResultCallback {
    LibrarySweep(const PhysicsWorld::Impl& i, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), impl(i) {}
    // Uses the same rule as our own grid through BlocksMover, with a probe that carries only the
    // owner's id. Callers of LibraryMove set moverId and moverLayer beforehand. A collider without
    // grid items doesn't block.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const int id = static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex();
        if (id < 0) {
            return false;
        }
        const Proxy& p = impl.proxies[static_cast<std::size_t>(id)];
        GridItem probe;
        probe.owner = id;
        return !p.gridItems.empty() && impl.BlocksMover(probe);
    }
    const PhysicsWorld::Impl& impl;
};

// Appends a box as 8 corners and 12 triangles, leaving what the lists already hold.
void BoxTriangles(Vec3 center, Quat rotation, Vec3 half, std::vector<Vec3>& vertices,
                  std::vector<int>& indices) {
    // Indices count from the first new corner: with 16 vertices present, the face {0, 2, 1} is
    // stored as 16, 18, 17.
    const int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs, bit 0 for x, bit 1 for y and bit 2 for z, so corner 5 is
        // (+x, -y, +z). The face table relies on this numbering.
        const Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                          (i & 4) ? half.z : -half.z);
        vertices.push_back(center + rotation * corner);
    }
    // Outward-facing (counter-clockwise seen from outside).
    static const int kFaces[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},
                                      {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},
                                      {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};
    for (const auto& f : kFaces) {
        indices.insert(indices.end(), {base + f[0], base + f[1], base + f[2]});
    }
}

}  // namespace

// Expects dir to have length 1; otherwise the distance worked out from Bullet's fraction would not
// be a world distance.
std::optional<RaycastHit> PhysicsWorld::Impl::LibraryRaycast(Vec3 origin, Vec3 dir, float distance,
                                                             std::uint32_t mask, bool triggers) {
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * distance);
    LibraryRay ray(*this, from, to, mask, triggers);
    world.rayTest(from, to, ray);
    if (!ray.hasHit() || ray.m_collisionObject->getUserIndex() < 0) {
        return std::nullopt;
    }
    const Proxy& p = proxies[static_cast<std::size_t>(ray.m_collisionObject->getUserIndex())];
    RaycastHit out;
    // Bullet reports the hit as a fraction of the ray: 0.2 on a ray of 50 is a distance of 10.
    out.distance = ray.m_closestHitFraction * distance;
    out.point = FromBt(ray.m_hitPointWorld);
    out.normal = FromBt(ray.m_hitNormalWorld);
    out.collider = p.collider;
    out.gameObject = p.owner;
    out.rigidbody = p.collider->attachedRigidbody();
    return out;
}

// Sweep and slide: up to four sweeps, each stopping a skin short of what it hits.
CharacterMoveResult PhysicsWorld::Impl::LibraryMove(const CharacterShape& shape, Vec3 motion,
                                                    float cosSlope) {
    // The capsule stands upright, as Bullet's does by default, so the sweeps need no rotation. The
    // controller's step offset plays no part on this path.
    btCapsuleShape capsule(shape.radius, 2.0f * shape.halfSegment);
    CharacterMoveResult result;
    Vec3 pos = shape.center;
    Vec3 remaining = motion;
    constexpr float kSkin = 0.01f;
    // Also ends once less than 1e-5 of the way is left (squared, 1e-10), which keeps the division
    // by length below away from zero.
    for (int i = 0; i < 4 && SqrMagnitude(remaining) > 1e-10f; ++i) {
        const btTransform from(btQuaternion::getIdentity(), ToBt(pos));
        const btTransform to(btQuaternion::getIdentity(), ToBt(pos + remaining));
        LibrarySweep sweep(*this, from.getOrigin(), to.getOrigin());
        world.convexSweepTest(&capsule, from, to, sweep);
        if (!sweep.hasHit()) {
            pos += remaining;
            break;
        }
        const Vec3 n = FromBt(sweep.m_hitNormalWorld);
        const float length = Magnitude(remaining);
        // With a length of 1 and a hit at 0.3 the capsule travels 0.29. A hit at 0.005 would give
        // a negative way, so it stays where it is instead of backing off.
        const float travel = std::max(sweep.m_closestHitFraction * length - kSkin, 0.0f);
        pos += remaining / length * travel;
        // With a slope limit of 45 degrees cosSlope is about 0.707: a normal with y = 0.9 is
        // ground, one with 0.5 a side. The flags of all sweeps add up.
        result.flags |= n.y >= cosSlope ? CollisionFlagsBelow
                        : n.y <= -0.3f  ? CollisionFlagsAbove
                                        : CollisionFlagsSides;
        // What is left loses its part along the normal and slides on. For (2, -1, 0) stopped
        // halfway by a floor, (1, -0.5, 0) is left and becomes (1, 0, 0).
        remaining *= 1.0f - sweep.m_closestHitFraction;
        remaining -= n * glm::dot(remaining, n);
    }
    result.center = pos;
    return result;
}

// Moves a character at once, where QueueCharacterMove waits for the end of the step. Both end in
// ApplyMove.
std::uint32_t PhysicsWorldInternal::MoveCharacter(PhysicsWorld& world,
                                                  CharacterController& controller, Vec3 motion) {
    PhysicsWorld::Impl& impl = *world.impl;
    impl.Flush();
    const int id = controller.physicsProxy;
    // Without a proxy nothing moves, and the controller keeps its last velocity and flags.
    if (id < 0) {
        return CollisionFlagsNone;
    }
    Proxy& p = impl.proxies[static_cast<std::size_t>(id)];
    const ColliderGeometry g = controller.WorldGeometry();
    CharacterShape shape;
    shape.center = g.center;
    shape.radius = g.radius;
    shape.halfSegment = 0.5f * Magnitude(g.segmentB - g.segmentA);
    // LibrarySweep and the layer mask below depend on these, so they are set before either path
    // runs; moverId returns to -1 once the move is solved.
    impl.moverId = id;
    impl.moverLayer = p.owner->layer();
    CharacterMoveResult result;
    if (world.queryPath == PhysicsWorld::QueryPath::Library) {
        // The cosine falls as the angle grows, so a larger limit accepts steeper ground. The clamp
        // keeps the threshold between 0 and 1.
        result = impl.LibraryMove(
            shape, motion, std::cos(std::clamp(controller.slopeLimit, 0.0f, 90.0f) * kDeg2Rad));
    } else {
        result = impl.mover.Move(shape, motion, {controller.slopeLimit, controller.stepOffset}, id,
                                 impl.CollidingLayers(impl.moverLayer));
    }
    impl.moverId = -1;
    impl.ApplyMove(controller, id, g, result);
    return result.flags;
}

// Carries a solved move over to the transform, the controller and the grid. The start geometry
// must be the one the move was solved from, since only the difference of the centres is applied: a
// capsule centred 1 above its object keeps that offset.
void PhysicsWorld::Impl::ApplyMove(CharacterController& controller, int id,
                                   const ColliderGeometry& start,
                                   const CharacterMoveResult& result) {
    const Vec3 delta = result.center - start.center;
    Transform& t = controller.transform();
    if (delta != Vec3(0.0f)) {
        t.SetPosition(t.position() + delta);
    }
    const float dt = engine.time().deltaTime;
    // A way of 0.1 in 0.02 seconds gives 5; with time standing still the velocity is zero instead
    // of a division by zero.
    controller.lastVelocity = dt > 0.0f ? delta / dt : Vec3(0.0f);
    controller.grounded = (result.flags & CollisionFlagsBelow) != 0;
    controller.lastFlags = result.flags;
    // The capsule only moved (it stays upright): no need to read the transform back.
    ColliderGeometry moved = start;
    moved.center += delta;
    moved.segmentA += delta;
    moved.segmentB += delta;
    Proxy& p = proxies[static_cast<std::size_t>(id)];
    // Done at once, so that a ray or another character's move later in the frame meets the capsule
    // at its new place.
    UpdateGridItems(id, p, moved);
    // The grid has the new placement: the next step need not look at it again (a layer
    // change is still seen there, whatever the revision).
    p.revision = t.revision();
}

std::optional<RaycastHit> PhysicsWorldInternal::Raycast(PhysicsWorld& world, Vec3 origin,
                                                        Vec3 direction, float maxDistance,
                                                        std::uint32_t layerMask,
                                                        QueryTriggerInteraction triggers) {
    PhysicsWorld::Impl& impl = *world.impl;
    impl.Flush();
    const Vec3 dir = Normalized(direction);
    // Written as a negation so that a distance that is not a number is refused too.
    if (dir == Vec3(0.0f) || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const bool hitTriggers = impl.WantTriggers(triggers, world.queriesHitTriggers);
    // An infinite distance is allowed in; the cap keeps the ray's end point finite.
    const float reach = std::min(maxDistance, 1e7f);
    if (world.queryPath == PhysicsWorld::QueryPath::Library) {
        return impl.LibraryRaycast(origin, dir, reach, layerMask, hitTriggers);
    }
    GridRayHit hit;
    const bool found = impl.grid.Raycast(
        origin, dir, reach, layerMask,
        [&](const GridItem& item) { return hitTriggers || (item.tags & GridTagTrigger) == 0; },
        hit);
    if (!found) {
        return std::nullopt;
    }
    // The grid knows only items, so the collider is found through the item's owner, which is a
    // proxy id.
    const GridItem& item = impl.grid.item(hit.item);
    const Proxy& p = impl.proxies[static_cast<std::size_t>(item.owner)];
    RaycastHit out;
    out.distance = hit.distance;
    out.point = origin + dir * hit.distance;
    out.normal = hit.normal;
    out.collider = p.collider;
    out.gameObject = p.owner;
    out.rigidbody = p.collider->attachedRigidbody();
    return out;
}

// Answers many rays in place, with only a hit flag and a distance for each. Flush runs once up
// front because it creates proxies, which must not happen while threads read the grid.
void PhysicsWorldInternal::Raycasts(PhysicsWorld& world, std::span<RaycastQuery> rays) {
    PhysicsWorld::Impl& impl = *world.impl;
    impl.Flush();
    auto prepare = [&](RaycastQuery& ray, Vec3& dir, float& reach, bool& triggers) {
        // Results are reset first, so a ray refused for its direction or length reads as a miss
        // and not as an earlier answer.
        ray.hit = false;
        ray.distance = 0.0f;
        dir = Normalized(ray.direction);
        reach = std::min(ray.maxDistance, 1e7f);
        triggers = impl.WantTriggers(ray.triggers, world.queriesHitTriggers);
        return dir != Vec3(0.0f) && ray.maxDistance > 0.0f;
    };
    if (world.queryPath == PhysicsWorld::QueryPath::Library) {
        // Bullet's ray tests are not shared among threads.
        for (RaycastQuery& ray : rays) {
            Vec3 dir;
            float reach = 0.0f;
            bool triggers = false;
            if (prepare(ray, dir, reach, triggers)) {
                if (auto hit =
                        impl.LibraryRaycast(ray.origin, dir, reach, ray.layerMask, triggers)) {
                    ray.hit = true;
                    ray.distance = hit->distance;
                }
            }
        }
        return;
    }
    // Each thread writes only to the rays of its own range and reads the grid, so the answers
    // don't depend on how the rays are shared out.
    impl.engine.jobs().ParallelFor(rays.size(), [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t i = begin; i < end; ++i) {
            RaycastQuery& ray = rays[i];
            Vec3 dir;
            float reach = 0.0f;
            bool triggers = false;
            if (!prepare(ray, dir, reach, triggers)) {
                continue;
            }
            GridRayHit hit;
            ray.hit = impl.grid.Raycast(
                ray.origin, dir, reach, ray.layerMask,
                [&](const GridItem& item) { return triggers || (item.tags & GridTagTrigger) == 0; },
                hit, false);
            ray.distance = ray.hit ? hit.distance : 0.0f;
        }
    });
}

std::vector<Collider*> PhysicsWorldInternal::OverlapSphere(PhysicsWorld& world, Vec3 center,
                                                           float radius, std::uint32_t layerMask,
                                                           QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    OverlapSphere(world, center, radius, layerMask, triggers, out);
    return out;
}

// Replaces the contents of out, so a caller that passes the same vector again saves the
// allocation.
void PhysicsWorldInternal::OverlapSphere(PhysicsWorld& world, Vec3 center, float radius,
                                         std::uint32_t layerMask, QueryTriggerInteraction triggers,
                                         std::vector<Collider*>& out) {
    PhysicsWorld::Impl& impl = *world.impl;
    impl.Flush();
    out.clear();
    const bool hitTriggers = impl.WantTriggers(triggers, world.queriesHitTriggers);
    const Vec3 extent(radius);
    // The grid is asked with the box around the sphere, which is too generous at the corners: for
    // radius 1, the point (0.9, 0.9, 0.9) from the centre lies in the box but about 1.56 away. The
    // exact distance decides below.
    impl.grid.Query(center - extent, center + extent, layerMask, [&](int, const GridItem& item) {
        if (!impl.Accepts(item, layerMask, hitTriggers)) {
            return;
        }
        Vec3 a;
        Vec3 b;
        float d2 = 0.0f;
        float reach = radius;
        switch (item.kind) {
            case GridShape::Box:
                // A segment with both ends at the centre turns the segment test into one for a
                // point.
                d2 = shape::ClosestSegmentBox(center, center, item.a, item.rotation, item.half, a,
                                              b);
                break;
            case GridShape::Sphere:
                d2 = SqrMagnitude(center - item.a);
                // For round shapes the distance is measured to the centre or the axis, so the
                // radii are added: 1 and 0.5 meet up to 1.5, compared as 2.25.
                reach += item.radius;
                break;
            case GridShape::Capsule:
                d2 = shape::ClosestPointSegment(center, item.a, item.b, a);
                reach += item.radius;
                break;
            case GridShape::Triangle:
                // Only the surface of a mesh counts: a sphere inside a closed mesh that reaches
                // none of its triangles isn't reported.
                a = shape::ClosestPointTriangle(center, item.a, item.b, item.c);
                d2 = SqrMagnitude(center - a);
                break;
        }
        if (d2 <= reach * reach) {
            Collider* c = impl.proxies[static_cast<std::size_t>(item.owner)].collider;
            // A mesh has one item per triangle and may come up many times, but is listed once.
            if (std::find(out.begin(), out.end(), c) == out.end()) {
                out.push_back(c);
            }
        }
    });
}

// Appends the triangles of solid static colliders in the given layers. It runs a full Sync and not
// just a Flush, so that changes of trigger state and movement since the last step are taken in
// before the proxies are read.
void PhysicsWorldInternal::CollectStaticGeometry(PhysicsWorld& world, std::uint32_t layerMask,
                                                 std::vector<Vec3>& vertices,
                                                 std::vector<int>& indices) {
    PhysicsWorld::Impl& impl = *world.impl;
    impl.Sync();
    for (const Proxy& p : impl.proxies) {
        if (!p.live || p.kind != ProxyKind::Static || p.trigger ||
            (layerMask & (1u << static_cast<unsigned>(p.owner->layer()))) == 0) {
            continue;
        }
        const ColliderGeometry g = p.collider->WorldGeometry();
        switch (g.shape) {
            case ColliderShape::Box:
                BoxTriangles(g.center, g.rotation, g.halfExtents, vertices, indices);
                break;
            case ColliderShape::Sphere:
                // A sphere is stood in for by the cube around it: radius 0.5 gives sides of 1.
                BoxTriangles(g.center, Identity(), Vec3(g.radius), vertices, indices);
                break;
            case ColliderShape::Capsule: {
                const Vec3 axis = g.segmentB - g.segmentA;
                const float half = 0.5f * Magnitude(axis);
                // Dividing by twice half, the full length, normalizes the axis. The box reaches
                // over the caps: a segment of 1 with radius 0.5 gives half extents (0.5, 1, 0.5).
                const Quat r = half > 1e-6f ? FromUpTo(axis / (2.0f * half)) : Identity();
                BoxTriangles(g.center, r, Vec3(g.radius, half + g.radius, g.radius), vertices,
                             indices);
                break;
            }
            case ColliderShape::Mesh: {
                // The mesh's indices start at zero, so they are moved past the vertices already
                // gathered: with 8 present, index 2 becomes 10.
                const int base = static_cast<int>(vertices.size());
                vertices.insert(vertices.end(), g.vertices.begin(), g.vertices.end());
                for (int i : g.indices) {
                    indices.push_back(base + i);
                }
                break;
            }
        }
    }
}

}  // namespace engine
