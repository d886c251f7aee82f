/*
 * Ties a collider's running state to its registration with the physics world, and gives the shape
 * classes shared fields and an error prefix.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldInternal.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

void Collider::Reflect(FieldVisitor& v) {
    v("isTrigger", isTrigger);
    v("center", center);
}

void Collider::OnEnable() {
    PhysicsWorldInternal::AddCollider(PhysicsWorld::Of(engine()), *this);
}

void Collider::OnDisable() {
    // With no PhysicsWorld found there is nothing to leave, so removal is skipped.
    if (PhysicsWorld* world = engine().FindExtension<PhysicsWorld>()) {
        PhysicsWorldInternal::RemoveCollider(*world, *this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    Rigidbody* body = GetComponent<Rigidbody>();
    // A body that is present but not running counts as none.
    return body != nullptr && body->IsRunning() ? body : nullptr;
}

std::string Collider::ErrorPrefix() const {
    return std::string(TypeName()) + " on \"" + gameObject().name + "\": ";
}

}  // namespace engine
