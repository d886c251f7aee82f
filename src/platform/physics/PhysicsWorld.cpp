// The extension itself: the Bullet allocator and the fixed-step hook at construction,
// gravity, and the debug drawing of every shape on our grid.

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsAllocator.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/PhysicsWorldInternal.h"

namespace engine {

// The library's pool goes in before the first world allocates anything.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : impl((InstallPhysicsAllocator(), std::make_unique<Impl>(engine))) {
    // The hook reads fixedDeltaTime afresh on every call, so a changed step length takes effect at
    // the next step; a length of zero or less makes PhysicsWorldInternal::Step do nothing. The id
    // is kept because the destructor needs it to take the hook out again.
    impl->hookId = engine.AddHook(FramePhase::FixedStep, [this] {
        PhysicsWorldInternal::Step(*this, impl->engine.time().fixedDeltaTime);
    });
    impl->settleHookId = engine.AddHook(FramePhase::Settle, [this] { impl->SolveQueuedMoves(); });
}

PhysicsWorld::~PhysicsWorld() {
    // Both hooks capture this and reach through impl, so they must be gone before impl is
    // destroyed, which happens right after this body ends.
    impl->engine.RemoveHook(impl->hookId);
    impl->engine.RemoveHook(impl->settleHookId);
}

Vec3 PhysicsWorld::gravity() const {
    return FromBt(impl->world.getGravity());
}
void PhysicsWorld::SetGravity(Vec3 g) {
    // Step reads this value back at its start and sets it on each non-kinematic body, or zero
    // where useGravity is off, so a change made between steps counts from the next one.
    impl->world.setGravity(ToBt(g));
}

int PhysicsWorld::colliderCount() const {
    // Freed slots stay in proxies and are listed in freeIds, so the difference is the slots in
    // use: 100 slots with 30 free give 70.
    return static_cast<int>(impl->proxies.size() - impl->freeIds.size());
}

// The count is a total, not an addition: with 40 slots present, 100 adds 60, while 40 or less,
// negative included, changes nothing. Growing proxies can move them in memory, so no Proxy
// reference may be held across this call.
void PhysicsWorld::ReserveColliders(int count) {
    const std::size_t from = impl->proxies.size();
    const auto want = static_cast<std::size_t>(std::max(count, 0));
    if (want <= from) {
        return;
    }
    impl->proxies.reserve(want);
    impl->freeIds.reserve(want);
    impl->queuedMoves.reserve(want);
    impl->parked.reserve(want);
    impl->parkedFree.reserve(want);
    // A removed collider's trigger exits: a zombie leaves a few trigger pairs at once.
    impl->removedExits.reserve(want * 2);
    impl->grid.Reserve(want * 2);
    std::vector<int> added;
    added.reserve(want - from);
    for (std::size_t id = from; id < want; ++id) {
        impl->proxies.emplace_back();
        impl->proxies.back().gridItems.reserve(1);
        added.push_back(static_cast<int>(id));
    }
    // Under the slots already free (taken from the back first), the lowest id last of all:
    // they are handed out in ascending order once the freed ones are used, as new ones are.
    std::reverse(added.begin(), added.end());
    // With slots 0 and 1 present, 1 free and room wanted for 5, added becomes 4, 3, 2 and freeIds
    // 4, 3, 2, 1; taken from the back, that gives 1, 2, 3, 4. Both lists grow by the same number,
    // so colliderCount stays as it was.
    impl->freeIds.insert(impl->freeIds.begin(), added.begin(), added.end());
}

int PhysicsWorld::libraryObjectCount() const {
    return impl->world.getNumCollisionObjects();
}

void PhysicsWorldInternal::DebugDraw(PhysicsWorld& world, PhysicsDebugDraw& draw) {
    PhysicsWorld::Impl& impl = *world.impl;
    impl.Flush();
    for (const Proxy& p : impl.proxies) {
        if (!p.live) {
            continue;
        }
        // The trigger test comes first, so a trigger is yellow whatever its kind; static shapes
        // and followers that are not triggers share the last colour.
        const Color color = p.trigger                        ? Color{1.0f, 0.9f, 0.2f, 1.0f}
                            : p.kind == ProxyKind::Character ? Color{0.2f, 0.9f, 1.0f, 1.0f}
                            : p.kind == ProxyKind::Body      ? Color{1.0f, 0.5f, 0.1f, 1.0f}
                                                             : Color{0.3f, 1.0f, 0.3f, 1.0f};
        for (int id : p.gridItems) {
            const GridItem& item = impl.grid.item(id);
            switch (item.kind) {
                case GridShape::Triangle:
                    draw.DrawTriangle(item.a, item.b, item.c, color);
                    break;
                case GridShape::Box: {
                    // Corners in BoxTriangles' order: bit 0 is +x, bit 1 +y, bit 2 +z.
                    Vec3 v[8];
                    for (int i = 0; i < 8; ++i) {
                        const Vec3 h = item.half;
                        v[i] = item.a + item.rotation * Vec3((i & 1) ? h.x : -h.x,
                                                             (i & 2) ? h.y : -h.y,
                                                             (i & 4) ? h.z : -h.z);
                    }
                    // Each edge joins two corners whose numbers differ in one bit: the first row
                    // runs along x, the second along y, the third along z.
                    static const int kEdges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7},
                                                      {0, 2}, {1, 3}, {4, 6}, {5, 7},
                                                      {0, 4}, {1, 5}, {2, 6}, {3, 7}};
                    for (const auto& e : kEdges) {
                        draw.DrawLine(v[e[0]], v[e[1]], color);
                    }
                    break;
                }
                case GridShape::Sphere:
                case GridShape::Capsule: {
                    const Vec3 a = item.a;
                    // A sphere is drawn as a capsule whose ends coincide: its circles are drawn
                    // twice in place and its side lines have no length.
                    const Vec3 b = item.kind == GridShape::Sphere ? item.a : item.b;
                    constexpr int kSegments = 16;
                    for (int s = 0; s < kSegments; ++s) {
                        const float t0 = 2.0f * kPi * static_cast<float>(s) / kSegments;
                        const float t1 = 2.0f * kPi * static_cast<float>(s + 1) / kSegments;
                        for (Vec3 c : {a, b}) {
                            const Vec3 p0(std::cos(t0), 0.0f, std::sin(t0));
                            const Vec3 p1(std::cos(t1), 0.0f, std::sin(t1));
                            draw.DrawLine(c + p0 * item.radius, c + p1 * item.radius, color);
                            // The same sine serves as y here, turning the flat XZ circle into an
                            // upright one in the XY plane.
                            draw.DrawLine(c + Vec3(p0.x, p0.z, 0.0f) * item.radius,
                                          c + Vec3(p1.x, p1.z, 0.0f) * item.radius, color);
                        }
                    }
                    for (Vec3 side : {Right(), -Right(), Forward(), -Forward()}) {
                        draw.DrawLine(a + side * item.radius, b + side * item.radius, color);
                    }
                    break;
                }
            }
        }
    }
}

}  // namespace engine
