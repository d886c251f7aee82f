// The circle image's disc, ring and partial fills, their geometry and texture mapping.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/ui/MeshBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "support/TestEngine.h"
#include "ui/UICircleImage.h"

namespace nftest {
namespace {

using engine::MeshBuilder;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

class CircleImageTest : public ::testing::Test {
  protected:
    // A circle image in a rectangle of `size`, its settings given before it is created.
    void Make(Vec2 size, float thickness = 5.0f, Vec2 pivot = Vec2(0.5f)) {
        t.LoadScene("Circles", [&](engine::Scene& s) {
            auto& root = s.CreateObject("Canvas");
            root.AddComponent<engine::Canvas>();
            auto& object = s.CreateObject("Circle", &root.transform());
            rect = &object.AddComponent<engine::RectTransform>();
            rect->sizeDelta = size;
            rect->pivot = pivot;
            circle = &object.AddComponent<UICircleImage>();
            circle->Thickness = thickness;
        });
    }
    MeshBuilder Build() {
        MeshBuilder mesh;
        circle->OnPopulateMesh(mesh);
        EXPECT_TRUE(mesh.IsValid());
        return mesh;
    }
    static Vec3 Pos(const MeshBuilder& mesh, int i) { return mesh.vertices()[i].position; }
    static void ExpectNear(Vec3 actual, Vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
        EXPECT_EQ(actual.z, 0.0f) << what;
    }

    TestEngine t;
    engine::RectTransform* rect = nullptr;
    UICircleImage* circle = nullptr;
};

TEST_F(CircleImageTest, DefaultsAreAFullTwentySegmentDisc) {
    Make({100, 100});
    EXPECT_EQ(circle->FillPercent, 1.0f);
    EXPECT_TRUE(circle->Fill);
    EXPECT_EQ(circle->Thickness, 5.0f);
    EXPECT_EQ(circle->Segements, 20);
    EXPECT_EQ(UICircleImage::CenterPivot, 0.5f);
}

TEST_F(CircleImageTest, VertexAndTriangleCountsOfDiscsRingsAndPartialFills) {
    struct Case {
        bool fill;
        float percent;
        int segments;
        int verts;
        int tris;
    };
    const Case cases[] = {
        {true, 1.0f, 20, 21, 20},   // full disc: 19 fan triangles and the closing one
        {true, 0.5f, 20, 11, 9},    // a 162 degree fan
        {true, 0.0f, 20, 1, 0},     // only the centre
        {true, 0.99f, 20, 21, 19},  // nearly full stays open: only exactly 1 closes
        {true, 0.05f, 20, 2, 0},    // one outer vertex, no segment yet
        {true, 0.051f, 20, 3, 1},   // the product rounds up to two outer vertices
        {true, 1.0f, 6, 7, 6},
        {false, 1.0f, 20, 40, 40},  // full ring: 19 quads and the closing quad
        {false, 0.5f, 20, 20, 18},
        {false, 0.0f, 20, 0, 0},
        {false, 0.05f, 20, 2, 0},
        {false, 0.25f, 8, 4, 2},
        {false, 1.0f, 3, 6, 6},
        // A circle of no segments has nothing to close.
        {true, 1.0f, 0, 1, 0},
        {false, 1.0f, 0, 0, 0},
    };
    Make({100, 100});
    for (const Case& c : cases) {
        circle->Fill = c.fill;
        circle->FillPercent = c.percent;
        circle->Segements = c.segments;
        const MeshBuilder mesh = Build();
        EXPECT_EQ(mesh.currentVertCount(), c.verts)
            << c.fill << " " << c.percent << " " << c.segments;
        EXPECT_EQ(mesh.currentIndexCount(), c.tris * 3)
            << c.fill << " " << c.percent << " " << c.segments;
    }
}

TEST_F(CircleImageTest, ADiscIsAFanAroundTheCentreStartingToTheRight) {
    Make({100, 100});
    circle->color = {1, 0, 0.5f, 1};
    MeshBuilder mesh = Build();
    ExpectNear(Pos(mesh, 0), {0, 0}, "centre");
    ExpectNear(Pos(mesh, 1), {50, 0}, "angle 0");
    ExpectNear(Pos(mesh, 6), {0, 50}, "angle 90");
    ExpectNear(Pos(mesh, 11), {-50, 0}, "angle 180");
    ExpectNear(Pos(mesh, 16), {0, -50}, "angle 270");
    const std::vector<int>& idx = mesh.indices();
    EXPECT_EQ(std::vector<int>(idx.begin(), idx.begin() + 3), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(std::vector<int>(idx.end() - 3, idx.end()), (std::vector<int>{20, 0, 1}));
    for (const engine::UIVertex& v : mesh.vertices()) {
        EXPECT_EQ(v.color, (engine::Color32{255, 0, 128, 255}));
    }

    // Half of the circle ends 9 segments round, at 162 degrees.
    circle->FillPercent = 0.5f;
    mesh = Build();
    const float a = 162.0f * engine::kDeg2Rad;
    ExpectNear(Pos(mesh, 10), {50 * std::cos(a), 50 * std::sin(a)}, "last of half");

    // The radius is half the shorter side; the disc stays round in a wide rectangle.
    rect->sizeDelta = {200, 100};
    circle->FillPercent = 1.0f;
    mesh = Build();
    ExpectNear(Pos(mesh, 1), {50, 0}, "wide, angle 0");
    ExpectNear(Pos(mesh, 6), {0, 50}, "wide, angle 90");
}

TEST_F(CircleImageTest, ARingPairsInnerAndOuterVerticesAndClosesOntoTheFirstPair) {
    Make({100, 100}, 10.0f);
    circle->Fill = false;
    const MeshBuilder mesh = Build();
    ExpectNear(Pos(mesh, 0), {40, 0}, "inner at 0");
    ExpectNear(Pos(mesh, 1), {50, 0}, "outer at 0");
    ExpectNear(Pos(mesh, 10), {0, 40}, "inner at 90");
    ExpectNear(Pos(mesh, 11), {0, 50}, "outer at 90");
    const std::vector<int>& idx = mesh.indices();
    EXPECT_EQ(std::vector<int>(idx.begin(), idx.begin() + 6), (std::vector<int>{1, 0, 3, 0, 2, 3}));
    EXPECT_EQ(std::vector<int>(idx.end() - 6, idx.end()), (std::vector<int>{39, 38, 1, 38, 0, 1}));
}

TEST_F(CircleImageTest, ThicknessIsKeptWithinHalfTheWidthWhenTheRectangleChanges) {
    // In a square a ring at most closes into a disc: the inner vertices meet at the centre.
    Make({100, 100}, 80.0f);
    EXPECT_EQ(circle->Thickness, 50.0f);
    circle->Fill = false;
    ExpectNear(Pos(Build(), 0), {0, 0}, "inner radius 0");

    Make({100, 100}, -3.0f);
    EXPECT_EQ(circle->Thickness, 0.0f);

    // In a wide rectangle the limit is half the width, not the radius, so the inner radius
    // turns negative and the inner vertices sit on the opposite side of the centre.
    Make({200, 100}, 80.0f);
    EXPECT_EQ(circle->Thickness, 80.0f);
    circle->Fill = false;
    ExpectNear(Pos(Build(), 0), {-30, 0}, "inner radius -30");

    t.Step();
    rect->sizeDelta = {60, 100};
    t.Step();
    EXPECT_EQ(circle->Thickness, 30.0f) << "re-clamped when the UI noticed the new size";
}

TEST_F(CircleImageTest, TheSpriteIsMappedLinearlyAcrossTheRectangle) {
    Make({100, 100});
    MeshBuilder mesh = Build();
    for (const engine::UIVertex& v : mesh.vertices()) {
        EXPECT_EQ(v.uv0, Vec4(0.0f)) << "no sprite: all texture coordinates zero";
    }

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->outerUv = {0.25f, 0.5f, 0.75f, 1.0f};
    circle->sprite = sprite;
    mesh = Build();
    EXPECT_EQ(mesh.vertices()[0].uv0, Vec4(0.5f, 0.75f, 0, 0)) << "centre";
    EXPECT_NEAR(mesh.vertices()[1].uv0.x, 0.75f, 1e-6f) << "right edge";
    EXPECT_NEAR(mesh.vertices()[1].uv0.y, 0.75f, 1e-6f);
    EXPECT_NEAR(mesh.vertices()[6].uv0.x, 0.5f, 1e-6f) << "top edge";
    EXPECT_NEAR(mesh.vertices()[6].uv0.y, 1.0f, 1e-6f);

    auto shown = std::make_shared<engine::Sprite>();
    shown->outerUv = {0, 0, 1, 1};
    circle->overrideSprite = shown;
    EXPECT_EQ(Build().vertices()[0].uv0, Vec4(0.5f, 0.5f, 0, 0)) << "the override sprite wins";
}

TEST_F(CircleImageTest, ACornerPivotStillShowsTheWholeCircleInTheRectangle) {
    Make({100, 100}, 5.0f, Vec2(0.0f));
    const MeshBuilder mesh = Build();
    ExpectNear(Pos(mesh, 0), {50, 50}, "centre of the rectangle");
    ExpectNear(Pos(mesh, 1), {100, 50}, "angle 0");
    ExpectNear(Pos(mesh, 11), {0, 50}, "angle 180");
    EXPECT_EQ(mesh.vertices()[0].uv0, Vec4(0.0f));
}

TEST_F(CircleImageTest, TheUiRebuildsTheMeshWhenASettingChanges) {
    Make({100, 100});
    EXPECT_EQ(circle->Mesh().currentVertCount(), 21);
    circle->FillPercent = 0.5f;
    EXPECT_EQ(circle->Mesh().currentVertCount(), 11);
    circle->Fill = false;
    EXPECT_EQ(circle->Mesh().currentVertCount(), 20);
    circle->Segements = 10;
    EXPECT_EQ(circle->Mesh().currentVertCount(), 10);
    circle->Thickness = 20.0f;
    circle->FillPercent = 1.0f;
    ExpectNear(Pos(circle->Mesh(), 0), {30, 0}, "thicker ring");
}

TEST_F(CircleImageTest, AFilledImageCoversItsFillAmountOfTheCircle) {
    Make({100, 100});
    circle->imageType = engine::ImageType::Filled;
    circle->SetFillAmount(0.5f);
    EXPECT_EQ(circle->Mesh().currentVertCount(), 11);  // as FillPercent 0.5
    circle->SetFillAmount(1.0f);
    EXPECT_EQ(circle->Mesh().currentIndexCount(), 20 * 3);  // full and closed again
    circle->imageType = engine::ImageType::Simple;
    circle->SetFillAmount(0.0f);
    EXPECT_EQ(circle->Mesh().currentVertCount(), 21);  // a simple image ignores the fill
}

}  // namespace
}  // namespace nftest
