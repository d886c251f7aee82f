#pragma once
// Base of every physics shape on an object: a trigger flag, a centre offset (local space)
// and the enabled flag. A running collider is known to the object's PhysicsWorld; it leaves
// when it stops running, and every contact it had ends then.

#include <string>

#include "platform/core/Component.h"
#include "platform/physics/ColliderGeometry.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
  public:
    // The largest size on any axis, in metres, of every collider: positions within it keep
    // a float precision under a centimetre.
    static constexpr double kMaxSize = 100000.0;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The shape in world space, from the object's current placement and scale.
    virtual ColliderGeometry WorldGeometry() const = 0;
    // The running Rigidbody on the same object, if any.
    Rigidbody* attachedRigidbody() const;

    bool isTrigger = false;
    Vec3 center{0.0f};

  protected:
    // "BoxCollider on "Wall": " — the start of a load error naming the object.
    std::string ErrorPrefix() const;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldInternal;
    int physicsProxy = -1;
    int parkedBody = -1;  // slot of its Bullet body kept while it is disabled, or -1
};

}  // namespace engine
