#pragma once
// A collider's shape in world space (placement and scale applied), as the physics world,
// the character mover, navigation and debug drawing read it. Meshes keep their triangles.

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class ColliderShape : std::int32_t { Box, Sphere, Capsule, Mesh };

struct ColliderGeometry {
    ColliderShape shape = ColliderShape::Box;
    Vec3 center{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 halfExtents{0.5f};  // Box
    float radius = 0.5f;     // Sphere, Capsule
    Vec3 segmentA{0.0f};     // Capsule: centres of its two end spheres
    Vec3 segmentB{0.0f};
    std::vector<Vec3> vertices;  // Mesh, world space
    std::vector<int> indices;    // Mesh, three per triangle
};

}  // namespace engine
