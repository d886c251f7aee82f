// The screen: render resolution following the window until set, letterboxed pointer mapping,
// the overlay's scale to the window, and screenshots without a window.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::Screen;
using engine::Vec2;

// Checks engine::Screen through its public calls, with a fresh TestEngine in each test so that no
// size or queued request carries over. SetWindowSize also sets the render size until the first
// SetResolution; from then on the two are separate, and WindowViewport and WindowToScreenPoint
// convert between them. Screenshot paths collect in a queue that TakeScreenshotRequests hands over
// and empties.
TEST(ScreenTest, RenderResolutionFollowsTheWindowUntilSet) {
    TestEngine t;
    Screen& screen = Screen::Of(*t);
    EXPECT_EQ(screen.width(), 1280);
    EXPECT_EQ(screen.height(), 720);
    screen.SetWindowSize(1920, 1080, false);
    EXPECT_EQ(screen.width(), 1920);
    screen.SetResolution(1728, 972, true);
    EXPECT_EQ(screen.width(), 1728);
    EXPECT_EQ(screen.height(), 972);
    EXPECT_TRUE(screen.fullScreen());
    screen.SetWindowSize(800, 600, false);  // a resize no longer changes it
    EXPECT_EQ(screen.width(), 1728);
    EXPECT_EQ(screen.windowWidth(), 800);
    // Sizes out of range are clamped on each axis, not refused: 0 becomes 16 and 100000 becomes
    // 16384.
    screen.SetResolution(0, 100000, false);
    EXPECT_EQ(screen.width(), 16);
    EXPECT_EQ(screen.height(), 16384);
}

TEST(ScreenTest, ASetResolutionTurnsWithTheWindowBetweenPortraitAndLandscape) {
    TestEngine t;
    Screen& screen = Screen::Of(*t);
    screen.SetWindowSize(360, 640, false);
    screen.SetResolution(324, 576, true);   // nine tenths of the portrait window
    screen.SetWindowSize(640, 360, false);  // the phone turned
    EXPECT_EQ(screen.width(), 576);
    EXPECT_EQ(screen.height(), 324);
    screen.SetWindowSize(700, 400, false);  // still landscape: kept
    EXPECT_EQ(screen.width(), 576);
    EXPECT_EQ(screen.height(), 324);
    screen.SetResolution(500, 500, true);  // square: no shape to turn
    screen.SetWindowSize(400, 700, false);
    EXPECT_EQ(screen.width(), 500);
    EXPECT_EQ(screen.height(), 500);
}

TEST(ScreenTest, WindowPointsMapThroughTheLetterbox) {
    TestEngine t;
    Screen& screen = Screen::Of(*t);
    screen.SetWindowSize(1920, 1080, false);
    screen.SetResolution(960, 960, true);  // square: bars left and right
    // The picture scales by the smaller of 1920 / 960 = 2 and 1080 / 960 = 1.125, so it is 1080
    // wide and the spare 840 pixels split into two bars of 420.
    const Screen::Viewport v = screen.WindowViewport();
    EXPECT_EQ(v.x, 420);
    EXPECT_EQ(v.y, 0);
    EXPECT_EQ(v.width, 1080);
    EXPECT_EQ(v.height, 1080);
    const struct {
        Vec2 window;
        Vec2 screen;
    } cases[] = {
        {{420, 1080}, {0, 0}},         // bottom-left corner of the picture
        {{1500, 0}, {960, 960}},       // top-right corner
        {{960, 540}, {480, 480}},      // centre
        {{0, 540}, {-373.333f, 480}},  // in the bar: outside the screen
    };
    for (const auto& c : cases) {
        // Window y runs down and screen y up. The bar point gives (0 - 420) / 1.125 = -373.333 and
        // (1080 - 540) / 1.125 = 480: the result is not clamped to the picture.
        const Vec2 p = screen.WindowToScreenPoint(c.window);
        EXPECT_NEAR(p.x, c.screen.x, 0.01f) << c.window.x << "," << c.window.y;
        EXPECT_NEAR(p.y, c.screen.y, 0.01f) << c.window.x << "," << c.window.y;
    }
}

TEST(ScreenTest, TheOverlayScaleIsTheWindowsPixelsPerScreenPoint) {
    const struct {
        int windowWidth, windowHeight;  // 0: headless
        int renderWidth, renderHeight;  // 0: follows the window
        Vec2 scale;
    } cases[] = {
        {0, 0, 0, 0, {1.0f, 1.0f}},                     // headless
        {1280, 720, 0, 0, {1.0f, 1.0f}},                // the render resolution fills the window
        {1280, 720, 896, 504, {1.428571f, 1.428571f}},  // lowered to 70%
        {1920, 1080, 960, 960, {1.125f, 1.125f}},       // square, letterboxed
        {640, 360, 1280, 720, {0.5f, 0.5f}},            // set above the window's size
    };
    for (const auto& c : cases) {
        TestEngine t;
        Screen& screen = Screen::Of(*t);
        if (c.windowWidth > 0) {
            screen.SetWindowSize(c.windowWidth, c.windowHeight, false);
        }
        if (c.renderWidth > 0) {
            screen.SetResolution(c.renderWidth, c.renderHeight, true);
        }
        const Vec2 scale = screen.OverlayScale();
        EXPECT_NEAR(scale.x, c.scale.x, 1e-5f) << c.windowWidth << " " << c.renderWidth;
        EXPECT_NEAR(scale.y, c.scale.y, 1e-5f) << c.windowWidth << " " << c.renderWidth;
    }
}

TEST(ScreenTest, ScreenshotsWithoutAWindowLogOneLineAndQueueNothing) {
    TestEngine t;
    Screen& screen = Screen::Of(*t);
    engine::LogCapture log;
    screen.Screenshot("/tmp/never.png");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("/tmp/never.png"), std::string::npos);
    EXPECT_TRUE(log.errors.empty());
    EXPECT_TRUE(screen.TakeScreenshotRequests().empty());

    screen.SetHasWindow(true);
    screen.Screenshot("a.png");
    screen.Screenshot("b.png");
    EXPECT_EQ(screen.TakeScreenshotRequests(), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(screen.TakeScreenshotRequests().empty());
}

}  // namespace
}  // namespace nftest
