#pragma once
// A capsule collider: `height` is the full length including both caps, along the local axis
// `direction` (0 = X, 1 = Y, 2 = Z). A capsule shorter than its diameter is refused.

#include "platform/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    NF_COMPONENT(CapsuleCollider)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    ColliderGeometry WorldGeometry() const override;

    float radius = 0.5f;  // [Limit: 0 < radius <= kMaxSize]
    float height = 2.0f;  // [Limit: 2 radius <= height <= kMaxSize]
    int direction = 1;
};

}  // namespace engine
