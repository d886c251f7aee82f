#pragma once
// The six clip planes of a view-projection matrix, normalised, for culling bounding spheres
// (the camera's view and each shadow map's volume). A default frustum contains everything.

#include <array>

#include "platform/core/Math.h"

namespace engine {

class Frustum {
  public:
    Frustum() = default;
    explicit Frustum(const Mat4& viewProjection);

    // False when the sphere lies wholly outside one of the planes.
    bool Contains(Vec3 centre, float radius) const;

  private:
    std::array<Vec4, 6> planes{};
};

}  // namespace engine
