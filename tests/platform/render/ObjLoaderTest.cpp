// Our OBJ models: the corner forms, polygons, flat normals, errors with line numbers, and the
// asset loader's fallbacks for missing and broken files.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/ObjLoader.h"

namespace nftest {
namespace {

using engine::ObjError;
using engine::ObjLoader;
using engine::Vec3;

TEST(ObjLoaderTest, ReadsCornerFormsPolygonsAndNegativeIndices) {
    const char* text = R"(# a unit square in XY, then a triangle
o Square
mtllib ignored.mtl
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 1
vn 0 0 2
s off
usemtl stone
f 1/1/1 2/2/1 3//1 4//1
g tail
f -4 -3 -2   # counter-clockwise about +Z, no normals
)";
    // Indices count from 1, and negative ones count back from the last vertex read: with four
    // vertices, -4 -3 -2 means 1 2 3.
    const auto mesh = ObjLoader::Parse(text);
    ASSERT_EQ(mesh->triangleCount(), 3);  // the quad as a fan of two, plus one
    // One expectation covers two sources of normals: the quad's vn of length 2 must be scaled to
    // 1, and the tail triangle's must be computed from its corners.
    for (int i = 0; i < mesh->vertexCount(); ++i) {
        EXPECT_NEAR(mesh->normals[static_cast<std::size_t>(i)].z, 1.0f, 1e-6f) << i;
    }
    // The first two vertices are the quad's first two corners, which name vt 1 and vt 2. The other
    // corners give no texture index.
    EXPECT_EQ(mesh->uvs[0], engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(mesh->uvs[1], engine::Vec2(1.0f, 1.0f));
    // The fan keeps the file's winding.
    const Vec3 a = mesh->positions[mesh->indices[0]];
    const Vec3 b = mesh->positions[mesh->indices[1]];
    const Vec3 c = mesh->positions[mesh->indices[2]];
    EXPECT_GT(glm::cross(b - a, c - a).z, 0.0f);
}

TEST(ObjLoaderTest, FacesWithoutNormalsGetTheirWindingsNormal) {
    // Clockwise about +Z seen from +Z: the flat normal points to -Z.
    const auto mesh = ObjLoader::Parse("v 0 0 0\nv 0 1 0\nv 1 0 0\nf 1 2 3\n");
    // The edges from the first corner are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0,
    // -1). The normal follows the file's winding; the winding is not turned to suit a normal.
    for (const Vec3& n : mesh->normals) {
        EXPECT_NEAR(n.z, -1.0f, 1e-6f);
    }
}

TEST(ObjLoaderTest, ErrorsNameTheLine) {
    // An index is checked against what has been read: with three vertices, -3 is the lowest valid
    // one and -4 falls off the start. Zero is bad in itself, not out of range. Blank lines count
    // toward the line number, as the two-corner face shows. A text without faces is an error of
    // the whole file, so its message has no line.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3: vertex index 3 out of range"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 -4\n", "line 4: vertex index -4 out of range"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 0\n", "line 4: bad vertex index \"0\""},
        {"v 0 zero 0\n", "line 1: expected a number, got \"zero\""},
        {"v 0 0\n", "line 1: v needs three numbers"},
        {"v 0 0 0\nv 1 0 0\n\nf 1 2\n", "line 4: a face needs at least three corners"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1/1 2 3\n", "line 4: texture index 1 out of range"},
        {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1//1 2 3\n", "line 4: normal index 1 out of range"},
        {"curve 1 2\n", "line 1: unknown statement \"curve\""},
        {"# nothing but vertices\nv 0 0 0\n", "no faces"},
        {"", "no faces"},
    };
    for (const auto& c : cases) {
        try {
            // The result is dropped because only the exception matters. An exception of another
            // type is not caught here and fails the test.
            ObjLoader::Parse(c.text);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ObjError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

TEST(ObjLoaderTest, LoaderFallsBackForMissingAndBrokenFiles) {
    engine::Resources resources(NIGHTFALL_TEST_FIXTURES);
    {
        // The inner scope ends this capture before the next one starts, so each sees only the
        // messages of its own load.
        engine::LogCapture log;
        EXPECT_EQ(ObjLoader::Load(resources, "render/no_such_model"), nullptr);
        EXPECT_TRUE(log.errors.empty());  // the scene loader names the missing asset
    }
    engine::LogCapture log;
    // A file that exists but does not parse is handled differently from a missing one: the caller
    // gets a usable mesh, and the loader itself logs why.
    const auto placeholder = ObjLoader::Load(resources, "render/bad_index");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->triangleCount(), 12);  // a box
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              "render/bad_index.obj: line 5: vertex index 9 out of range; drawing a box instead");
}

TEST(ObjLoaderTest, TheZombieModelLoads) {
    engine::Resources resources(NIGHTFALL_ASSETS);
    engine::LogCapture log;
    const auto zombie = ObjLoader::Load(resources, "models/Zombie");
    ASSERT_NE(zombie, nullptr);
    // A non-null mesh alone proves little, as a broken file also yields one. The empty log and a
    // count well above the box's 12 triangles show that the real model was read.
    EXPECT_TRUE(log.errors.empty());
    EXPECT_GT(zombie->triangleCount(), 50);
    // The radius is measured from the origin, so with the feet there it is roughly the height.
    EXPECT_NEAR(zombie->BoundingRadius(), 1.8f, 0.1f);  // feet at the origin, about 1.8 m tall
}

}  // namespace
}  // namespace nftest
