#pragma once
// A static triangle mesh collider (ramps, arena pieces): `vertices` in local space and
// `triangles`, three vertex indices per triangle. On an object with a Rigidbody it only acts
// as a kinematic shape.

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
    NF_COMPONENT(MeshCollider)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    ColliderGeometry WorldGeometry() const override;

    std::vector<Vec3> vertices;  // [Limit: each axis within +-kMaxSize]
    std::vector<int> triangles;
};

}  // namespace engine
