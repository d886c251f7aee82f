#pragma once
// A sphere collider of `radius` about its centre (scaled by the object's largest axis).

#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    NF_COMPONENT(SphereCollider)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    ColliderGeometry WorldGeometry() const override;

    float radius = 0.5f;  // [Limit: 0 < radius <= kMaxSize]
};

}  // namespace engine
