// The mesh builder, image fills and when a widget's mesh is rebuilt.

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshBuilder.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::FillMethod;
using engine::Image;
using engine::ImageType;
using engine::MeshBuilder;
using engine::Vec2;

// Area covered by the mesh's triangles, and the centre of that area.
std::pair<float, Vec2> Coverage(const MeshBuilder& mesh) {
    float area = 0.0f;
    Vec2 weighted(0.0f);
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    // Indices are read in threes, and the bound leaves out an incomplete group at the end.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vec2 a(v[idx[i]].position), b(v[idx[i + 1]].position), c(v[idx[i + 2]].position);
        // Half the absolute cross product of two edges is the triangle's area whichever way it
        // winds. Overlapping triangles are counted twice, so a mesh that covers a place twice
        // shows up as too large an area.
        const float part = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        area += part;
        // A triangle's centre is the mean of its corners. Weighting it by area keeps the result
        // independent of how the shape is cut into triangles.
        weighted += (a + b + c) / 3.0f * part;
    }
    // An empty mesh, or one with no area, gives a zero centre instead of dividing by zero.
    return {area, area > 0.0f ? weighted / area : Vec2(0.0f)};
}

TEST(MeshBuilderTest, VerticesAndTrianglesByIndex) {
    MeshBuilder mesh;
    const engine::Color32 red{255, 0, 0, 255};
    mesh.AddVert({0, 0, 0}, red, {0, 0, 0, 0});
    mesh.AddVert({1, 0, 0}, red, {1, 0, 0, 0});
    mesh.AddVert(engine::UIVertex::Default());
    mesh.AddTriangle(0, 1, 2);
    EXPECT_EQ(mesh.currentVertCount(), 3);
    EXPECT_EQ(mesh.currentIndexCount(), 3);
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(mesh.vertices()[2].color, (engine::Color32{255, 255, 255, 255}));
    // The builder accepts the triangle although only vertices 0 to 2 exist; IsValid is what
    // reports it.
    mesh.AddTriangle(0, 2, 3);
    EXPECT_FALSE(mesh.IsValid()) << "index 3 names no vertex";
    mesh.Clear();
    EXPECT_EQ(mesh.currentVertCount(), 0);
    EXPECT_EQ(mesh.currentIndexCount(), 0);
}

TEST(MeshBuilderTest, ColoursConvertClampedAndRounded) {
    // 0.5 * 255 is 127.5 and rounds up to 128, while 2 is clamped to 1 and gives 255.
    EXPECT_EQ(engine::Color32::FromColor({1, 0, 0.5f, 2}), (engine::Color32{255, 0, 128, 255}));
    // 0.999 * 255 is about 254.7, so cutting off the fraction would give 254 instead of 255. The
    // negative channel is clamped to 0.
    EXPECT_EQ(engine::Color32::FromColor({-1, 0.2f, 0.999f, 0}), (engine::Color32{0, 51, 255, 0}));
}

// Holds one 100 x 100 image under a canvas. The rect and image pointers refer to components inside
// the engine's scene, so they are usable only while that scene is loaded.
class ImageMeshTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Images", [&](engine::Scene& s) {
            auto& root = s.CreateObject("Canvas");
            root.AddComponent<engine::Canvas>();
            auto& object = s.CreateObject("Image", &root.transform());
            rect = &object.AddComponent<engine::RectTransform>();
            rect->sizeDelta = {100, 100};
            image = &object.AddComponent<Image>();
        });
    }
    // Calls the populate step directly on a fresh builder, so the result follows the image's
    // current fields without going through Mesh() and its reuse of an earlier build.
    MeshBuilder Build() {
        MeshBuilder mesh;
        image->OnPopulateMesh(mesh);
        return mesh;
    }

    TestEngine t;
    engine::RectTransform* rect = nullptr;
    Image* image = nullptr;
};

TEST_F(ImageMeshTest, ASimpleImageIsItsRectangleInItsColour) {
    image->color = {0, 1, 0, 1};
    const MeshBuilder mesh = Build();
    ASSERT_EQ(mesh.currentVertCount(), 4);
    // Two triangles of three indices share the four corner vertices.
    EXPECT_EQ(mesh.currentIndexCount(), 6);
    EXPECT_EQ(Coverage(mesh), (std::pair<float, Vec2>{10000.0f, Vec2(0, 0)}));
    EXPECT_EQ(mesh.vertices()[0].color, (engine::Color32{0, 255, 0, 255}));
    EXPECT_EQ(mesh.vertices()[0].position, engine::Vec3(-50, -50, 0)) << "around the pivot";
    // Vertex 2 lies diagonally opposite vertex 0, so it carries the far corner of the texture
    // coordinates.
    EXPECT_EQ(mesh.vertices()[2].uv0, engine::Vec4(1, 1, 0, 0));
}

TEST_F(ImageMeshTest, LinearFillsCoverTheirShareFromTheirOrigin) {
    // Origin 0 fills from the left or bottom and 1 from the right or top. A quarter from the left
    // covers x from -50 to -25: 25 * 100 gives 2500, with its centre at -37.5.
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area;
        Vec2 centre;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 2500, {-37.5f, 0}},
        {FillMethod::Horizontal, 1, 0.25f, 2500, {37.5f, 0}},
        {FillMethod::Vertical, 0, 0.5f, 5000, {0, -25}},
        {FillMethod::Vertical, 1, 0.5f, 5000, {0, 25}},
        {FillMethod::Horizontal, 0, 1.0f, 10000, {0, 0}},
    };
    image->imageType = ImageType::Filled;
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.amount;
        const auto [area, centre] = Coverage(Build());
        EXPECT_NEAR(area, c.area, 1e-2f) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3f);
    }
    // A fill of zero must give no vertices at all, not a rectangle without width.
    image->fillAmount = 0.0f;
    EXPECT_EQ(Build().currentVertCount(), 0);
}

TEST_F(ImageMeshTest, RadialFillsSweepFromTheirEdgeInTheirDirection) {
    // The area alone cannot tell a clockwise sweep from its mirror image, so each row can also say
    // on which side of the pivot the covered part lies. A sign of 0 leaves that axis unchecked.
    struct Case {
        int origin;
        bool clockwise;
        float amount;
        float share;
        Vec2 centreSign;  // which side the covered part lies on
    };
    const Case cases[] = {
        {2, true, 0.25f, 0.25f, {1, 1}},    // from the top, clockwise: the top-right quarter
        {2, false, 0.25f, 0.25f, {-1, 1}},  // counter-clockwise: the top-left quarter
        {0, true, 0.25f, 0.25f, {-1, -1}},  // from the bottom, clockwise: bottom-left
        {1, true, 0.5f, 0.5f, {0, -1}},     // from the right, clockwise: the lower half
        {2, true, 0.125f, 0.125f, {1, 1}},  // an eighth reaches the corner
        {2, true, 0.625f, 0.625f, {0, 0}},  // shares match at corners and edge middles
        {3, false, 1.0f, 1.0f, {0, 0}},
    };
    image->imageType = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    // An eighth from the top ends at the corner: the triangle has legs of 50 and 50, so 1250 of
    // 10000.
    for (const Case& c : cases) {
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        const auto [area, centre] = Coverage(Build());
        EXPECT_NEAR(area / 10000.0f, c.share, 1e-4f) << c.origin << " " << c.amount;
        for (int axis = 0; axis < 2; ++axis) {
            if (c.centreSign[axis] != 0.0f) {
                // Multiplying by the expected sign makes the right side positive for either
                // direction, and the margin of 1 keeps a centre near the axis from passing.
                EXPECT_GT(centre[axis] * c.centreSign[axis], 1.0f) << c.origin << " " << c.amount;
            }
        }
    }
    // In a wide rectangle an eighth still ends at the corner (angles in the squashed square).
    rect->sizeDelta = {200, 100};
    image->fillOrigin = 2;
    image->fillClockwise = true;
    image->fillAmount = 0.125f;
    // The triangle to the corner now has legs of 100 and 50, giving 2500. A true 45 degree sweep
    // would meet the top edge at x = 50 and cover only 1250.
    EXPECT_NEAR(Coverage(Build()).first, 20000.0f / 8.0f, 1e-2f);
}

// Counts the mesh builds and rectangle changes the UI asks for.
class CountingImage : public Image {
    NF_COMPONENT(CountingImage)
  public:
    // Both overrides count first and then forward to Image, so the counted component still behaves
    // as an ordinary image.
    void OnRectTransformDimensionsChange() override {
        ++resized;
        Image::OnRectTransformDimensionsChange();
    }
    void OnPopulateMesh(MeshBuilder& mesh) override {
        ++builds;
        Image::OnPopulateMesh(mesh);
    }
    int resized = 0;
    int builds = 0;
};

TEST_F(ImageMeshTest, TheMeshIsRebuiltOnlyWhenSomethingItShowsChanged) {
    // The new component sits on the same object as the fixture's image, so both share one
    // rectangle and resizing it reaches this one too.
    auto& counting = image->gameObject().AddComponent<CountingImage>();
    counting.Mesh();
    counting.Mesh();
    // The first Mesh() call builds and the second reuses that result, as nothing changed in
    // between.
    EXPECT_EQ(counting.builds, 1);
    t.Step();
    EXPECT_EQ(counting.resized, 0);

    // This is a plain field write with no notification, so the change is found by the next frame.
    // It is reported once, and a further frame with the same size adds nothing.
    rect->sizeDelta = {120, 100};
    t.Step();
    EXPECT_EQ(counting.resized, 1) << "the UI noticed the new size";
    t.Step();
    EXPECT_EQ(counting.resized, 1);
    counting.Mesh();
    EXPECT_EQ(counting.builds, 2);

    // No frame is stepped here: Mesh() itself has to find that a field differs from the last
    // build. The fill makes build 3, the alpha build 4, and the third call reuses it.
    counting.fillAmount = 0.5f;
    counting.Mesh();
    counting.color.a = 0.5f;
    counting.Mesh();
    counting.Mesh();
    EXPECT_EQ(counting.builds, 4);
    // Marking the mesh dirty forces a build even though no field changed.
    counting.SetVerticesDirty();
    counting.Mesh();
    EXPECT_EQ(counting.builds, 5);
}

}  // namespace
}  // namespace nftest
