// Dynamic resolution: 90% of the screen's width at start, a step down after five slow
// sampling periods in a row (three more after that: two of the five are kept), a good period
// resetting the count, and no change at the smallest width. The debug screenshot on the "9" key.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/app/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"
#include "world/CaptureScreenShot.h"
#include "world/DynamicResolution.h"

namespace nftest {
namespace {

using engine::Screen;

constexpr char kStart[] = "强制降低分辨率 目标分辨率为：1728 972  当前分辨率：1920 1080";
constexpr char kTo80[] =
    "由于帧率太低，强制降低分辨率 目标分辨率为：1536 864  当前分辨率：1728 972";
constexpr char kTo70[] =
    "由于帧率太低，强制降低分辨率 目标分辨率为：1344 756  当前分辨率：1536 864";

std::vector<std::string> ResolutionLines(const engine::LogCapture& log) {
    std::vector<std::string> found;
    for (const std::string& line : log.lines) {
        if (line.find("强制降低分辨率") != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

// A game on a 1920 x 1080 screen (or another) with a DynamicResolution started in its first
// frame.
class ResolutionRig {
  public:
    explicit ResolutionRig(int windowWidth = 1920, int windowHeight = 1080) {
        Screen::Of(*t).SetWindowSize(windowWidth, windowHeight, false);
        t.LoadScene("Resolution", [](engine::Scene& s) {
            s.CreateObject("Resolution").AddComponent<DynamicResolution>();
        });
        t.Step(1, 0.0f);
    }
    // One sampling period of 1 s: 4 fps (S, slow) or 64 fps (G, good); both deltas are exact.
    void Periods(const char* kinds) {
        for (; *kinds != '\0'; ++kinds) {
            if (*kinds == 'S') {
                t.Step(4, 0.25f);
            } else {
                t.Step(64, 1.0f / 64.0f);
            }
        }
    }
    int width() { return Screen::Of(*t).width(); }

    engine::LogCapture log;
    TestEngine t;
};

TEST(DynamicResolutionTest, StepsDownAfterFiveSlowPeriodsInARowAndStopsAtTheSmallestWidth) {
    struct Case {
        const char* periods;
        int width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", 1728, {kStart}},
        {"SSSS", 1728, {kStart}},
        {"SSSSS", 1536, {kStart, kTo80}},
        {"SSSSSS", 1536, {kStart, kTo80}},
        {"SSSSSSS", 1536, {kStart, kTo80}},  // 2 kept + 2 new: still fewer than 5
        {"SSSSSSSS", 1344, {kStart, kTo80, kTo70}},
        {"SSSSGSSSS", 1728, {kStart}},
        {"SSSSGSSSSS", 1536, {kStart, kTo80}},
        {"SSSSSGSSSS", 1536, {kStart, kTo80}},
        {"SSSSSSSSSSSSSSSSSSSS", 1344, {kStart, kTo80, kTo70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.periods);
        ResolutionRig rig;
        rig.Periods(c.periods);
        EXPECT_EQ(rig.width(), c.width);
        EXPECT_TRUE(Screen::Of(*rig.t).fullScreen());
        EXPECT_EQ(ResolutionLines(rig.log), c.lines);
    }
}

// A window smaller than the 720 px reference on its shorter side keeps its own size, however
// slow the frames: a phone held at a pixel ratio of 1 would blur the HUD's captions.
TEST(DynamicResolutionTest, AWindowBelowTheReferenceKeepsItsOwnSize) {
    for (const auto& [w, h] : {std::pair{640, 360}, std::pair{360, 640}, std::pair{854, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ResolutionRig rig(w, h);
        rig.Periods("SSSSSSSSSSSS");
        EXPECT_EQ(rig.width(), w);
        EXPECT_EQ(Screen::Of(*rig.t).height(), h);
        EXPECT_TRUE(ResolutionLines(rig.log).empty());
    }
}

TEST(DynamicResolutionTest, AtThirtyFramesASecondTheFirstStepComesAfterTheFifthSecond) {
    ResolutionRig rig;
    int frames = 0;
    while (rig.width() == 1728 && frames < 400) {
        rig.t.Step(1, 1.0f / 30.0f);
        ++frames;
    }
    EXPECT_EQ(rig.width(), 1536);
    EXPECT_GE(frames, 150);  // five full seconds
    EXPECT_LE(frames, 155);
}

// The game scene starts again after a retry: its new dynamic resolution starts from the
// window's size, not from the one the last scene lowered it to.
TEST(DynamicResolutionTest, ASceneLoadedAgainStartsFromTheWindowsSize) {
    ResolutionRig rig;
    rig.Periods("SSSSS");
    ASSERT_EQ(rig.width(), 1536);
    rig.t.LoadScene("Resolution again", [](engine::Scene& s) {
        s.CreateObject("Resolution").AddComponent<DynamicResolution>();
    });
    rig.t.Step(1, 0.0f);
    EXPECT_EQ(rig.width(), 1728);
    EXPECT_EQ(Screen::Of(*rig.t).height(), 972);
}

class CaptureScreenShotTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_DATA_HOME");
        oldDataHome = old != nullptr ? old : "";
        dataHome = std::filesystem::temp_directory_path() /
                   ("nightfall-capture-test-" + std::to_string(::getpid()));
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        t.LoadScene("Capture", [](engine::Scene& s) {
            s.CreateObject("Capture").AddComponent<CaptureScreenShot>();
        });
        log.Clear();
    }
    void TearDown() override {
        if (oldDataHome.empty()) {
            ::unsetenv("XDG_DATA_HOME");
        } else {
            ::setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
        }
        std::filesystem::remove_all(dataHome);
    }
    void Press(engine::KeyCode key) {
        auto& input = engine::Input::Of(*t);
        input.Feed({.type = engine::InputEventType::KeyDown, .code = static_cast<int>(key)});
        t.Step();
        input.Feed({.type = engine::InputEventType::KeyUp, .code = static_cast<int>(key)});
        t.Step();
    }

    std::string oldDataHome;
    std::filesystem::path dataHome;
    engine::LogCapture log;
    TestEngine t;
};

TEST_F(CaptureScreenShotTest, TheNineKeyAsksForCaptureScreenshotInTheDataFolder) {
    Screen& screen = Screen::Of(*t);
    const std::string folder = engine::DataFolder::PersistentDataPath().string();
    const std::string file = folder + "/CaptureScreenshot.png";

    Press(engine::KeyCode::Keypad9);
    t.Step(3);
    EXPECT_TRUE(log.lines.empty());

    // Headless: the folder is logged, and the screen says why no file is written.
    Press(engine::KeyCode::Alpha9);
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{
                  folder,
                  "Screenshot " + file + " skipped: screenshots need a window (not --headless)",
              }));

    screen.SetHasWindow(true);
    Press(engine::KeyCode::Alpha9);
    Press(engine::KeyCode::Alpha9);
    EXPECT_EQ(screen.TakeScreenshotRequests(), (std::vector<std::string>{file, file}));
}

}  // namespace
}  // namespace nftest
