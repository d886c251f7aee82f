#pragma once
// A box collider: `size` is the full edge length along the object's local axes.

#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    NF_COMPONENT(BoxCollider)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    ColliderGeometry WorldGeometry() const override;

    Vec3 size{1.0f};  // [Limit: 0 < each axis <= kMaxSize]
};

}  // namespace engine
