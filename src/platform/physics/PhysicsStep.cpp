// The fixed step: forces and drag into Bullet, Bullet's simulation, our sweep of fast small
// bodies, placements back to the objects and the grid, then contacts and their delivery.

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/PhysicsWorldInternal.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeMath.h"

namespace engine {

void PhysicsWorld::Impl::Step(float dt) {
    Sync();
    const btVector3 g = world.getGravity();
    // Our drag: v *= 1 - drag * dt per step, expressed as Bullet's damping. Bodies mostly
    // share their drags (a magazine's bullets): each power is found again only for a drag
    // other than the last one.
    struct Damping {
        float drag = std::numeric_limits<float>::quiet_NaN();
        float damping = 0.0f;
        float Of(float value, float step) {
            if (!(value == drag)) {
                drag = value;
                const float keep = std::clamp(1.0f - value * step, 0.0f, 1.0f);
                damping = 1.0f - std::pow(keep, 1.0f / step);
            }
            return damping;
        }
    };
    Damping linear;
    Damping angular;
    bodyIds.ForEach([&](int id) {
        Proxy& p = proxies[static_cast<std::size_t>(id)];
        if (p.kinematic) {
            return;
        }
        auto* body = static_cast<btRigidBody*>(p.object.get());
        Rigidbody& rb = *p.body;
        body->setGravity(rb.useGravity ? g : btVector3(0.0f, 0.0f, 0.0f));
        body->setDamping(linear.Of(rb.drag, dt), angular.Of(rb.angularDrag, dt));
        body->setAngularFactor(rb.freezeRotation ? 0.0f : 1.0f);
        const Vec3 dv =
            rb.pendingForce * (dt / std::max(rb.mass, 1e-4f)) + rb.pendingAcceleration * dt;
        if (dv != Vec3(0.0f)) {
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(dv));
            body->activate(true);
        }
        rb.pendingForce = Vec3(0.0f);
        rb.pendingAcceleration = Vec3(0.0f);
    });
    bodyIds.ForEach([&](int id) {
        Proxy& p = proxies[static_cast<std::size_t>(id)];
        if (p.firstGridItem >= 0) {
            p.before = grid.item(p.firstGridItem).a;
        }
    });
    world.stepSimulation(dt, 0, dt);
    bodyIds.ForEach([&](int id) {
        const auto i = static_cast<std::size_t>(id);
        Proxy& p = proxies[i];
        if (p.kinematic || !p.object->isActive()) {
            return;
        }
        btTransform t = p.object->getWorldTransform();
        Transform& xf = p.owner->transform();
        if (p.body->freezeRotation) {
            xf.SetPosition(FromBt(t.getOrigin()));
        } else {
            xf.SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
        }
        ColliderGeometry geometry = p.collider->WorldGeometry();
        Vec3 stop;
        if (p.sweepExtent > 0.0f && SweepBody(static_cast<int>(i), geometry.center, stop)) {
            // It would have passed into something during the step: it stops there
            // instead, touching it, and the next step's contact takes over.
            const Vec3 back = stop - geometry.center;
            t.setOrigin(t.getOrigin() + ToBt(back));
            p.object->setWorldTransform(t);
            p.object->setInterpolationWorldTransform(t);
            xf.SetPosition(xf.position() + back);
            geometry = p.collider->WorldGeometry();
        }
        p.revision = xf.revision();
        UpdateGridItems(static_cast<int>(i), p, geometry);
    });
    ++steps;
    CollectContacts();
    DeliverAll();
}

// A fast small body's path over the last step, from `before` to `now` (its centre),
// against the fixed and kinematic shapes it collides with, each grown by the body's
// half extent (boxes by a box, so corners count a little early). On a hit, `stop` is
// where the body first touches, just inside the grown shape so the contact is found.
bool PhysicsWorld::Impl::SweepBody(int id, Vec3 now, Vec3& stop) {
    const Proxy& p = proxies[static_cast<std::size_t>(id)];
    const Vec3 from = p.before;
    const Vec3 motion = now - from;
    const float length = Magnitude(motion);
    if (length <= p.sweepExtent * 0.5f) {
        return false;
    }
    const Vec3 dir = motion / length;
    const float grow = p.sweepExtent * 0.5f;
    float nearest = length;
    bool found = false;
    constexpr std::uint32_t kSkip = GridTagTrigger | GridTagDynamicBody | GridTagCharacter;
    const Vec3 lo = glm::min(from, now) - Vec3(grow);
    const Vec3 hi = glm::max(from, now) + Vec3(grow);
    grid.Query(lo, hi, CollidingLayers(p.layer), [&](int, const GridItem& item) {
        if ((item.tags & kSkip) != 0 ||
            proxies[static_cast<std::size_t>(item.owner)].owner == p.owner) {
            return;
        }
        float d = 0.0f;
        Vec3 n;
        bool hit = false;
        switch (item.kind) {
            case GridShape::Sphere:
                hit = shape::RaySphere(from, dir, nearest, item.a, item.radius + grow, d, n);
                break;
            case GridShape::Capsule:
                hit =
                    shape::RayCapsule(from, dir, nearest, item.a, item.b, item.radius + grow, d, n);
                break;
            case GridShape::Box:
                hit = shape::RayBox(from, dir, nearest, item.a, item.rotation,
                                    item.half + Vec3(grow), d, n);
                break;
            case GridShape::Triangle: {
                const Vec3 face = Normalized(glm::cross(item.b - item.a, item.c - item.a));
                const Vec3 off = face * (glm::dot(from - item.a, face) >= 0.0f ? grow : -grow);
                hit = shape::RayTriangle(from, dir, nearest, item.a + off, item.b + off,
                                         item.c + off, d, n);
                break;
            }
        }
        if (hit && d < nearest) {
            nearest = d;
            found = true;
        }
    });
    if (!found) {
        return false;
    }
    stop = from + dir * std::min(nearest + 1e-3f, length);
    return true;
}

void PhysicsWorldInternal::Step(PhysicsWorld& world, float dt) {
    if (dt > 0.0f) {
        world.impl->Step(dt);
    }
}

}  // namespace engine
