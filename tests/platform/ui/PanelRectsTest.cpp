// The screen-space panels world-space labels keep out of: visible images smaller than the
// screen and the on-screen sticks; not a full-screen dim, a clear image, a world-space
// canvas's own.

#include <gtest/gtest.h>

#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

TEST(PanelRectsTest, OnlyVisibleScreenPanelsSmallerThanTheScreenCount) {
    TestEngine t;
    // The expected edges below are fractions of this 1280x720 size.
    engine::Screen::Of(*t).SetWindowSize(1280, 720, false);
    t.LoadScene("Panels", [](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        const auto add = [&](const char* name, engine::GameObject& parent, engine::Vec2 min,
                             engine::Vec2 max, float alpha) {
            auto& object = s.CreateObject(name, &parent.transform());
            auto& rect = object.AddComponent<engine::RectTransform>();
            rect.anchorMin = min;
            rect.anchorMax = max;
            // With a zero sizeDelta the rectangle is exactly the span between its anchors. "Stats"
            // therefore covers x 0 to 0.25 * 1280 = 320 and y 0.75 * 720 = 540 to 720.
            rect.sizeDelta = engine::Vec2(0.0f);
            object.AddComponent<engine::Image>().color = engine::Color{0, 0, 0, alpha};
        };
        add("Dim", canvas, {0, 0}, {1, 1}, 0.5f);
        add("Stats", canvas, {0, 0.75f}, {0.25f, 1}, 0.55f);
        add("Clear", canvas, {0.5f, 0}, {1, 0.5f}, 0.0f);
        auto& stick = s.CreateObject("Stick", &canvas.transform());
        auto& stickRect = stick.AddComponent<engine::RectTransform>();
        // Both anchors sit in the lower right corner, so the position is an offset from there: the
        // centre is at x 1280 - 100 = 1180, and half the width of 100 puts the left edge at 1130.
        stickRect.anchorMin = stickRect.anchorMax = engine::Vec2(1.0f, 0.0f);
        stickRect.anchoredPosition = engine::Vec2(-100.0f, 100.0f);
        stickRect.sizeDelta = engine::Vec2(100.0f);
        stick.AddComponent<engine::Joystick>();
        auto& world = s.CreateObject("World Canvas");
        world.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
        // Fully opaque, so its alpha cannot be what keeps it out of the list.
        add("Label Back", world, {0, 0}, {1, 1}, 1.0f);
    });
    t.Step();
    const std::vector<engine::ScreenRect>& panels = engine::Ui::Of(*t).ScreenPanelRects();
    // Only "Stats" and the stick remain. The assertion stops the test before the indexing below if
    // either is absent.
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_FLOAT_EQ(panels[1].min.x, 1130.0f) << "the stick";
    EXPECT_FLOAT_EQ(panels[0].min.x, 0.0f);
    EXPECT_FLOAT_EQ(panels[0].max.x, 320.0f);
    EXPECT_FLOAT_EQ(panels[0].min.y, 540.0f);
    // This rectangle starts at x 300, 20 units inside the panel's right edge at 320. The next one
    // starts at 320 itself, and a shared edge does not count as overlap.
    EXPECT_TRUE(engine::Ui::Overlaps(panels[0], {{300, 600}, {400, 650}}));
    EXPECT_FALSE(engine::Ui::Overlaps(panels[0], {{320, 600}, {400, 650}})) << "edges touch";
}

}  // namespace
}  // namespace nftest
