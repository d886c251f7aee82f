#pragma once
// Ground as a height grid: `size` x and z give the covered area, starting at the object's
// origin and running along its +X and +Z; `heights` holds resolution x resolution samples
// (row by row along +X, rows along +Z), each scaled by size.y. No heights: flat ground.

#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

class TerrainCollider : public Collider {
    NF_COMPONENT(TerrainCollider)
  public:
    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    ColliderGeometry WorldGeometry() const override;

    Vec3 size{60.0f, 1.0f, 60.0f};  // [Limit: 0 < x, z <= kMaxSize; 0 <= y <= kMaxSize]
    int resolution = 2;             // [Limit: 2 <= resolution <= 4097]
    std::vector<float> heights;
};

}  // namespace engine
