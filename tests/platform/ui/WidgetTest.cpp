// The slider and toggle widgets: pointer presses and drags, and keys while focused.

#include <gtest/gtest.h>

#include "platform/input/InputTestSupport.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::InputEventType;
using engine::KeyCode;
using engine::Vec2;

// Sends touches and keys to a slider and a toggle and checks both their values and what their
// listeners were told. The fixture builds the widgets, fixes the window at 1280 x 720 so that
// canvas units equal pixels, and then attaches listeners that append to the lists below. Finger
// and Press feed one event at a time and step a frame after it, so a drag or key press spans
// several frames. Comparing the lists shows missing, repeated and extra notifications, which the
// final value alone would hide.
class WidgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Widgets", [&](engine::Scene& s) {
            auto& canvas = s.CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            // A 400 x 40 track from x = 100 to 500 around y = 300, and a toggle below it.
            slider =
                &Widget(s, canvas, "Slider", {300, 300}, {400, 40}).AddComponent<engine::Slider>();
            slider->minValue = 0;
            slider->maxValue = 10;
            slider->step = 1;
            slider->value = 5;
            toggle =
                &Widget(s, canvas, "Toggle", {300, 200}, {80, 40}).AddComponent<engine::Toggle>();
        });
        engine::Screen::Of(*t).SetWindowSize(1280, 720, false);
        slider->AddListener([this](float v) { changes.push_back(v); });
        // Change listeners hear each new value during a drag, while commit listeners hear the
        // value once it is settled.
        slider->AddCommitListener([this](float v) { commits.push_back(v); });
        toggle->AddListener([this](bool on) { flips.push_back(on); });
    }
    engine::GameObject& Widget(engine::Scene& s, engine::GameObject& canvas, const char* name,
                               Vec2 center, Vec2 size) {
        auto& object = s.CreateObject(name, &canvas.transform());
        auto& rect = object.AddComponent<engine::RectTransform>();
        // With lower-left anchors the position is the widget's centre in pixels, so the tests can
        // aim touches by the same numbers.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.anchoredPosition = center;
        rect.sizeDelta = size;
        object.AddComponent<engine::Image>();
        return object;
    }
    void Finger(InputEventType type, Vec2 at) {
        engine::Input::Of(*t).Feed(Touch(type, 1, at));
        t.Step();
    }
    // The key is down for a single frame, too short for the repeat to begin, so one call means one
    // step.
    void Press(KeyCode key) {
        engine::Input::Of(*t).Feed(Key(key, true));
        t.Step();
        engine::Input::Of(*t).Feed(Key(key, false));
        t.Step();
    }

    TestEngine t;
    engine::Slider* slider = nullptr;
    engine::Toggle* toggle = nullptr;
    std::vector<float> changes;
    std::vector<float> commits;
    std::vector<bool> flips;
};

TEST_F(WidgetTest, ASliderJumpsToThePressFollowsTheDragAndCommitsOnRelease) {
    // (180 - 100) / 400 is 0.2 of the track, which is 2 on a range of 0 to 10.
    Finger(InputEventType::TouchDown, {180, 300});  // a fifth of the track
    EXPECT_FLOAT_EQ(slider->value, 2.0f);
    // (462 - 100) / 400 * 10 is 9.05 and snaps to 9.
    Finger(InputEventType::TouchMove, {462, 310});
    EXPECT_FLOAT_EQ(slider->value, 9.0f) << "snapped to whole steps";
    // The finger is now far outside the slider, yet the drag goes on because it began on the
    // track.
    Finger(InputEventType::TouchMove, {900, 300});
    EXPECT_FLOAT_EQ(slider->value, 10.0f) << "clamped past the end";
    EXPECT_TRUE(commits.empty()) << "nothing committed while dragging";
    Finger(InputEventType::TouchUp, {900, 300});
    // The release at the same place adds no further change; it only commits the last value, once.
    EXPECT_EQ(changes, (std::vector<float>{2, 9, 10}));
    EXPECT_EQ(commits, std::vector<float>{10});

    Finger(InputEventType::TouchDown, {300, 500});  // off the track
    Finger(InputEventType::TouchUp, {300, 500});
    EXPECT_FLOAT_EQ(slider->value, 10.0f);
}

TEST_F(WidgetTest, AFocusedSliderStepsWithTheArrowsAndRepeatsWhileHeld) {
    Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->value, 5.0f) << "not focused";
    slider->SetFocused(true);
    Press(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(slider->value, 4.0f);
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(slider->value, 6.0f);
    // Each key step commits at once, as there is no release to wait for. The press before the
    // slider had focus left no entry.
    EXPECT_EQ(commits, (std::vector<float>{4, 5, 6}));
    // The key stays down from here on. The press takes 6 to 7, and the repeats at 0.4, 0.48 and
    // 0.56 s take it to 10, which is also the slider's maximum.
    engine::Input::Of(*t).Feed(Key(KeyCode::RightArrow, true));
    t.Step(30);  // 0.6 s: the press, then repeats from 0.4 s every 0.08 s
    EXPECT_FLOAT_EQ(slider->value, 10.0f);
}

TEST_F(WidgetTest, AToggleFlipsOnATapAndOnEnterOrArrowsWhileFocused) {
    Finger(InputEventType::TouchDown, {300, 200});
    Finger(InputEventType::TouchUp, {300, 200});
    EXPECT_TRUE(toggle->isOn);
    Finger(InputEventType::TouchDown, {300, 200});
    Finger(InputEventType::TouchUp, {700, 200});  // released off it
    EXPECT_TRUE(toggle->isOn);
    toggle->SetFocused(true);
    Press(KeyCode::Return);
    EXPECT_FALSE(toggle->isOn);
    // The first press turns the toggle on and the second changes nothing, so the right arrow sets
    // a state instead of flipping it. The list therefore gains one entry, not two.
    Press(KeyCode::RightArrow);
    Press(KeyCode::RightArrow);
    EXPECT_EQ(flips, (std::vector<bool>{true, false, true}));
    // The gamepad button acts on being pressed, with no release fed, and unlike the right arrow it
    // turns the toggle off again.
    engine::Input::Of(*t).Feed(Key(engine::GamepadButtonKey(engine::MenuInput::kPadA), true));
    t.Step();
    EXPECT_FALSE(toggle->isOn);
}

}  // namespace
}  // namespace nftest
