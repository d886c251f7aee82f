// Rect layout inside canvases, reference-resolution scaling, world-space canvases.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::Canvas;
using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;

// Places rectangles through anchors, pivots and sizes and compares the results in canvas units, in
// screen pixels and in the world. The fixture nests one element in another under a single canvas,
// so layout can be followed from canvas to parent to child. Tests write the layout fields directly
// and read the result straight away, without stepping a frame. Expected values assume a 1280 x 720
// canvas with its origin at the lower left and y pointing up, until a test changes the window or
// the render mode.
class LayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Layout", [&](engine::Scene& s) {
            auto& root = s.CreateObject("Canvas");
            canvas = &root.AddComponent<Canvas>();
            auto& a = s.CreateObject("A", &root.transform());
            element = &a.AddComponent<RectTransform>();
            child = &s.CreateObject("B", &a.transform()).AddComponent<RectTransform>();
        });
    }

    TestEngine t;
    Canvas* canvas = nullptr;
    RectTransform* element = nullptr;
    RectTransform* child = nullptr;
};

TEST_F(LayoutTest, AnchorsPivotSizeAndPositionPlaceTheRectangle) {
    // The size is added to the span between the anchors, and the pivot is the point that the
    // position places. In the third row the anchor is (1280, 0), the position moves it to (1110,
    // 170), and half of 220 taken off each axis gives (1000, 60). In the stretched row the width
    // is 1280 - 20 = 1260.
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, size;
        UiRect expected;
    };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {590, 310, 100, 100}},
        {{0, 1}, {0, 1}, {0, 1}, {24, -18}, {520, 44}, {24, 658, 520, 44}},  // top-left HUD
        {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-170, 170}, {220, 220}, {1000, 60, 220, 220}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1260, 700}},  // stretched
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 80}, {0, 30, 1280, 80}},         // bottom strip
    };
    // Each pass sets all five fields, so no row depends on the one before. The last row's values
    // stay in place for the check after the loop.
    for (const Case& c : cases) {
        element->anchorMin = c.anchorMin;
        element->anchorMax = c.anchorMax;
        element->pivot = c.pivot;
        element->anchoredPosition = c.position;
        element->sizeDelta = c.size;
        EXPECT_EQ(element->CanvasRect(), c.expected)
            << c.expected.x << "," << c.expected.y << " " << c.expected.width;
    }
    // The local rectangle is the same size around the pivot.
    EXPECT_EQ(element->rect(), (UiRect{-640, 0, 1280, 80}));
}

TEST_F(LayoutTest, ChildrenLayOutInTheirParentsRectangle) {
    // The parent's top-left corner lands at (24, 720 - 70 = 650), so it covers y from 628 to 650.
    element->anchorMin = element->anchorMax = element->pivot = {0, 1};
    element->anchoredPosition = {24, -70};
    element->sizeDelta = {300, 22};
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    // With stretched anchors a negative size is an inset: 300 - 6 and 22 - 6 give 294 x 16, three
    // units in from each side.
    child->sizeDelta = {-6, -6};
    EXPECT_EQ(child->CanvasRect(), (UiRect{27, 631, 294, 16}));
    // The anchors now span half the parent, so the width is 150 - 6 = 144. With the pivot on the
    // left edge the whole inset comes off the right, and x stays at the parent's 24.
    child->anchorMax = {0.5f, 1};
    child->pivot = {0, 0.5f};
    EXPECT_EQ(child->CanvasRect(), (UiRect{24, 631, 144, 16}));
}

TEST_F(LayoutTest, ScreenCanvasesScaleFromTheirReferenceResolution) {
    auto& screen = engine::Screen::Of(*t);
    // A match of 0 follows the width and 1 the height. At 1280 x 1440 these ratios are 1 and 2,
    // and halfway between them the scale is their geometric mean, about 1.414, not 1.5.
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    const Case cases[] = {
        {1280, 720, 0.5f, 1.0f},
        {640, 360, 0.5f, 0.5f},
        {1280, 1440, 0.0f, 1.0f},
        {1280, 1440, 1.0f, 2.0f},
        {1280, 1440, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        screen.SetWindowSize(c.width, c.height, false);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height;
        // The canvas size is in its own units, so it grows as the scale shrinks: at 640 pixels and
        // scale 0.5 it is still 1280 wide.
        EXPECT_NEAR(canvas->Size().x * canvas->ScaleFactor(), static_cast<float>(c.width), 1e-2f);
    }
    screen.SetWindowSize(640, 360, false);
    canvas->matchWidthOrHeight = 0.5f;
    element->sizeDelta = {100, 100};
    const auto onScreen = canvas->ToScreen(element->CanvasRect());
    ASSERT_TRUE(onScreen);
    // Centred on the 1280 x 720 canvas, the element starts at (590, 310), and the scale of 0.5
    // turns that into (295, 155) and its 100 units into 50 pixels.
    EXPECT_EQ(onScreen->min, Vec2(295, 155));
    EXPECT_EQ(onScreen->max, Vec2(345, 205));
}

TEST_F(LayoutTest, WorldSpaceCanvasesProjectThroughTheMainCamera) {
    canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    canvas->worldSize = {200, 100};
    // At this scale the 200 x 100 canvas is 2 x 1 units large in the world.
    canvas->worldScale = 0.01f;
    canvas->transform().SetPosition({0, 0, 10});
    EXPECT_EQ(canvas->Size(), Vec2(200, 100));
    EXPECT_FALSE(canvas->ToScreen(Vec2(100, 50))) << "no main camera";

    auto& eye = t.scene().CreateObject("Eye");
    // The tag is what makes this the main camera; until then the projection has no result.
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    const auto center = canvas->ToScreen(Vec2(100, 50));
    ASSERT_TRUE(center);
    EXPECT_NEAR(center->x, 640.0f, 1e-3f);
    EXPECT_NEAR(center->y, 360.0f, 1e-3f);
    const auto right = canvas->ToScreen(Vec2(200, 50));
    ASSERT_TRUE(right);
    EXPECT_GT(right->x, 640.0f) << "the canvas's +x is the picture's right";
    // The canvas is centred on its position, so the right edge lies (200 - 100) * 0.01 = 1 unit
    // from it.
    EXPECT_NEAR(canvas->ToWorld(Vec2(200, 100)).x, 1.0f, 1e-6f);

    canvas->transform().SetPosition({0, 0, -10});
    EXPECT_FALSE(canvas->ToScreen(Vec2(100, 50))) << "behind the camera";
}

}  // namespace
}  // namespace nftest
