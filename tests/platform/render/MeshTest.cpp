// Built-in primitives: sizes, valid indices, unit normals and outward, consistently wound faces.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Mesh.h"

namespace nftest {
namespace {

using engine::Mesh;
using engine::Vec3;

// One row per built-in shape. The radius is the distance from the origin to the farthest vertex,
// so it pins both the size of a shape and its being centred.
struct PrimitiveCase {
    const char* name;
    float radius;  // of the bounding sphere about the origin
    bool closed;   // every face looks away from the origin
};

TEST(MeshTest, PrimitivesAreWellFormedAndFaceOutward) {
    // The roots come from half extents: a unit box reaches 0.5 on three axes, giving sqrt(0.75);
    // the cylinder's 0.5 radius and half height of 1 give sqrt(1.25); a plane of 10 by 10 gives
    // sqrt(25 + 25).
    const PrimitiveCase cases[] = {
        {"Box", std::sqrt(0.75f), true},
        {"Sphere", 0.5f, true},
        {"Capsule", 1.0f, true},
        {"Cylinder", std::sqrt(1.25f), true},
        {"Plane", std::sqrt(50.0f), false},
        {"Cone", std::sqrt(0.5f), true},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mesh = Mesh::CreatePrimitive(c.name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_TRUE(Mesh::IsPrimitiveName(c.name));
        ASSERT_GT(mesh->triangleCount(), 0);
        // Asserted, not just expected: the loops below read indices in threes and look up normals
        // with position indices.
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
        EXPECT_NEAR(mesh->BoundingRadius(), c.radius, 1e-4f);
        for (const Vec3& n : mesh->normals) {
            EXPECT_NEAR(engine::Magnitude(n), 1.0f, 1e-4f);
        }
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const std::uint32_t ia = mesh->indices[i];
            const std::uint32_t ib = mesh->indices[i + 1];
            const std::uint32_t ic = mesh->indices[i + 2];
            // Checked before the reads. As normals and positions are equally many, this one bound
            // covers both arrays.
            ASSERT_LT(std::max({ia, ib, ic}), mesh->positions.size());
            const Vec3 a = mesh->positions[ia];
            const Vec3 b = mesh->positions[ib];
            const Vec3 cc = mesh->positions[ic];
            const Vec3 face = glm::cross(b - a, cc - a);
            ASSERT_GT(engine::SqrMagnitude(face), 0.0f) << "degenerate triangle " << i / 3;
            // Counter-clockwise by the right-hand rule agrees with the vertex normals...
            EXPECT_GT(glm::dot(face, mesh->normals[ia] + mesh->normals[ib] + mesh->normals[ic]),
                      0.0f)
                << "triangle " << i / 3;
            // ...and, for the closed convex shapes, points away from the centre.
            if (c.closed) {
                // The centroid serves as the outward direction, which works because the origin
                // lies inside these shapes. The plane passes through the origin, where this
                // product would be 0, so it is held to facing +Y instead.
                EXPECT_GT(glm::dot(face, (a + b + cc) / 3.0f), 0.0f) << "triangle " << i / 3;
            } else {
                EXPECT_GT(face.y, 0.0f) << "triangle " << i / 3;
            }
        }
    }
}

TEST(MeshTest, UnknownPrimitiveNamesAreRefused) {
    // Names match exactly, including case: "box" is refused although "Box" exists.
    for (const char* name : {"box", "Cube", "", "Quad"}) {
        EXPECT_EQ(Mesh::CreatePrimitive(name), nullptr) << name;
        EXPECT_FALSE(Mesh::IsPrimitiveName(name)) << name;
    }
}

TEST(MeshTest, AddTriangleTurnsAgainstNormalsToFaceThem) {
    Mesh mesh;
    const auto a = mesh.AddVertex({0, 0, 0}, {0, 0, -1});
    const auto b = mesh.AddVertex({1, 0, 0}, {0, 0, -1});
    const auto c = mesh.AddVertex({0, 1, 0}, {0, 0, -1});
    mesh.AddTriangle(a, b, c);  // counter-clockwise about +Z, but the normals say -Z
    // Read back through the indices, since AddTriangle may reorder them. In the order given the
    // cross product is (0, 0, 1), against the normals; swapping two corners makes it (0, 0, -1).
    const Vec3 face = glm::cross(mesh.positions[mesh.indices[1]] - mesh.positions[mesh.indices[0]],
                                 mesh.positions[mesh.indices[2]] - mesh.positions[mesh.indices[0]]);
    EXPECT_LT(face.z, 0.0f);
}

}  // namespace
}  // namespace nftest
