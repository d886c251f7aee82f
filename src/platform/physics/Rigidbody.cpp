/*
 * Keeps a body's velocities and waiting forces on the component and passes changes on to the
 * physics world. The stored velocities are what the getters return while the body has no proxy or
 * there is no world; otherwise the getters ask the world. Impulses change the velocity at once,
 * while continuous forces only add up in the pending fields until the next step.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Engine.h"
#include "platform/physics/ColliderMath.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldInternal.h"

namespace engine {

void Rigidbody::Reflect(FieldVisitor& v) {
    v("mass", mass);
    v("drag", drag, {.min = 0});
    v("angularDrag", angularDrag, {.min = 0});
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("freezeRotation", freezeRotation);
}

std::string Rigidbody::Validate() const {
    // The negated comparison also rejects a NaN mass, which `mass <= 0` would let through.
    if (!(mass > 0.0f)) {
        return "Rigidbody on \"" + gameObject().name + "\": mass must be greater than 0, got " +
               FormatFloat(mass);
    }
    return {};
}

void Rigidbody::OnEnable() {
    PhysicsWorldInternal::BodyChanged(PhysicsWorld::Of(engine()), *this);
}

void Rigidbody::OnDisable() {
    // Does nothing when no world is found, so disabling a body does not depend on one being there.
    if (PhysicsWorld* world = engine().FindExtension<PhysicsWorld>()) {
        PhysicsWorldInternal::BodyChanged(*world, *this);
    }
}

Vec3 Rigidbody::velocity() const {
    if (physicsProxy >= 0 && HasEngine()) {
        if (PhysicsWorld* world = engine().FindExtension<PhysicsWorld>()) {
            return PhysicsWorldInternal::BodyVelocity(*world, *this);
        }
    }
    return storedVelocity;
}

void Rigidbody::SetVelocity(Vec3 v) {
    // Stored before the proxy check, so a velocity set on a body without a proxy is not lost.
    storedVelocity = v;
    if (physicsProxy >= 0 && HasEngine()) {
        if (PhysicsWorld* world = engine().FindExtension<PhysicsWorld>()) {
            PhysicsWorldInternal::SetBodyVelocity(*world, *this, v);
        }
    }
}

Vec3 Rigidbody::angularVelocity() const {
    if (physicsProxy >= 0 && HasEngine()) {
        if (PhysicsWorld* world = engine().FindExtension<PhysicsWorld>()) {
            return PhysicsWorldInternal::BodyAngularVelocity(*world, *this);
        }
    }
    return storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
    storedAngularVelocity = v;
    if (physicsProxy >= 0 && HasEngine()) {
        if (PhysicsWorld* world = engine().FindExtension<PhysicsWorld>()) {
            PhysicsWorldInternal::SetBodyAngularVelocity(*world, *this, v);
        }
    }
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            pendingForce += force;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            // With mass 2, an impulse of 10 adds 5 to the velocity. Reading through velocity()
            // builds on the world's current value, not a stale stored one.
            SetVelocity(velocity() + force / mass);
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity() + force);
            break;
    }
}

void Rigidbody::MovePosition(Vec3 position) {
    transform().SetPosition(position);
}

}  // namespace engine
