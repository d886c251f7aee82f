#pragma once
// Triangle mesh data on the CPU: positions, normals, texture coordinates and indices, with
// front faces counter-clockwise by the right-hand rule (cross(b - a, c - a) points out).
// Built-in primitives, sized like common engines: "Box" (1 m cube), "Sphere" (radius 0.5),
// "Capsule" (height 2, radius 0.5), "Cylinder" (height 2, radius 0.5), "Plane" (10 x 10 m
// in XZ facing +Y), "Cone" (base radius 0.5 at y = -0.5, apex at y = +0.5); all centred on
// the origin. Also the asset type of our OBJ models.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace engine {

class Mesh : public Asset {
  public:
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Radius of a sphere around the origin holding every vertex.
    float BoundingRadius() const;

    // Adds a vertex; returns its index.
    std::uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv = {0.0f, 0.0f});
    // Adds a triangle, turning it so its winding agrees with its vertices' normals.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    // The primitive of that name, or nullptr for an unknown name.
    static std::shared_ptr<Mesh> CreatePrimitive(std::string_view name);
    static bool IsPrimitiveName(std::string_view name);
    static std::shared_ptr<Mesh> CreateBox();
    static std::shared_ptr<Mesh> CreateSphere(int segments = 24, int rings = 16);
    static std::shared_ptr<Mesh> CreateCapsule(int segments = 24, int rings = 8);
    static std::shared_ptr<Mesh> CreateCylinder(int segments = 24);
    static std::shared_ptr<Mesh> CreatePlane(int cells = 10);
    static std::shared_ptr<Mesh> CreateCone(int segments = 24);
};

}  // namespace engine
