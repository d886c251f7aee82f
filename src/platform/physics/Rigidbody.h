#pragma once
// A body moved by the physics simulation: mass, drag, gravity, kinematic flag, velocity and
// forces. Its shape is the first non-trigger collider on the same object. Fast small bodies
// are swept each step (continuous collision), so they do not tunnel through thin walls.

#include <cstdint>

#include "platform/core/Component.h"

namespace engine {

enum class ForceMode : std::int32_t {
    Force = 0,           // acts for one step: velocity += force * step / mass
    Impulse = 1,         // velocity += force / mass
    VelocityChange = 2,  // velocity += force
    Acceleration = 5,    // acts for one step: velocity += force * step
};

class Rigidbody final : public Behaviour {
    NF_COMPONENT(Rigidbody)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;
    void OnDisable() override;

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(Vec3 v);
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // Places the body at once (a teleport), keeping its velocity.
    void MovePosition(Vec3 position);

    float mass = 1.0f;          // kilograms
    float drag = 0.0f;          // per second: v *= 1 - drag * dt each step [Limit: >= 0]
    float angularDrag = 0.05f;  // per second, on the spin alike [Limit: >= 0]
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;

  private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldInternal;
    int physicsProxy = -1;  // proxy of the collider that carries the body
    Vec3 storedVelocity{0.0f};
    Vec3 storedAngularVelocity{0.0f};
    Vec3 pendingForce{0.0f};         // Force mode, applied (and cleared) at the next step
    Vec3 pendingAcceleration{0.0f};  // Acceleration mode, likewise
};

}  // namespace engine
