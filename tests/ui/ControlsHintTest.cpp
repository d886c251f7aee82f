// The first night's controls hint: the text for the device used last, its time and fade, the
// first move that hides it, and no hint for a later night.

#include <gtest/gtest.h>

#include <vector>

#include "HudRig.h"
#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "platform/input/InputTestSupport.h"
#include "ui/ControlsHint.h"

namespace nftest {
namespace {

using engine::InputDevice;
using engine::InputEventType;

// Runs the HUD rig with a real ControlsHint and checks its text, timing and hiding. HintRig adds
// the hint and its panel while the scene is being built, so every test starts from a loaded scene
// with the panel hidden. Most tests then step to the first preparation, feed input events or stick
// positions, and step again, because the hint is checked after a frame has run. Shown() reads the
// panel object, while IsShowing() is the hint's own state; the two can differ during a fade.
constexpr float kFrame = 1.0f / 60.0f;

// The HUD rig with the hint on its own object and its panel (half-transparent) on the canvas.
struct HintRig {
    // The callback runs inside the build, before the scene is live, so the hint has its panel and
    // text from the first frame. The panel starts inactive, which makes Shown() false until the
    // hint turns it on. Its alpha of 0.5 is deliberately not 1, so a fade that assumed an opaque
    // panel would fail the alpha checks.
    HintRig() {
        h.Load([this](HudRig& r, engine::Scene& s) {
            hint = &s.CreateObject("Hint").AddComponent<ControlsHint>();
            engine::GameObject& panel =
                s.CreateObject("HintPanel", &r.hud->gameObject().transform());
            panel.SetActive(false);
            hint->hintPanel = &panel.AddComponent<engine::Image>();
            hint->hintPanel->color.a = 0.5f;
            hint->hintText = text =
                &s.CreateObject("HintText", &panel.transform()).AddComponent<engine::Label>();
        });
    }
    bool Shown() const { return hint->hintPanel->gameObject().activeSelf(); }
    float PanelAlpha() const { return hint->hintPanel->color.a; }
    void Feed(const engine::InputEvent& event) { engine::Input::Of(*h.t).Feed(event); }
    // Steps until the wave manager's first preparation has begun.
    void StepToFirstNight() {
        // At most 120 frames, or 2 s, so a preparation that never begins fails the assertion below
        // instead of hanging. That assertion leaves only this helper; the calling test runs on.
        for (int i = 0; i < 120 && !h.waveInfo->activeSelf(); ++i) {
            h.t.Step(1, kFrame);
        }
        ASSERT_TRUE(h.waveInfo->activeSelf()) << "the first night's preparation began";
    }

    HudRig h;
    ControlsHint* hint = nullptr;
    engine::Label* text = nullptr;
};

TEST(ControlsHintTest, TheFirstNightShowsTheTextOfTheDeviceUsedLast) {
    struct Case {
        const char* what;
        std::vector<engine::InputEvent> events;
        InputDevice device;
        const char* part;  // a piece of the expected text
    };
    // The order of events inside a case matters. The gamepad case ends with the stick back at 0,
    // and the pad must still count as the device used last; in the last case a key pressed after
    // the finger lifts takes over from touch.
    const Case cases[] = {
        {"nothing yet", {}, InputDevice::KeyboardMouse, "W A S D"},
        {"a finger",
         {Touch(InputEventType::TouchDown, 0, {600, 300})},
         InputDevice::Touch,
         "Drag the left stick"},
        {"a gamepad stick after a key",
         {Key(engine::KeyCode::W, true), Key(engine::KeyCode::W, false),
          Pad(InputEventType::GamepadAdded, 3), PadAxis(3, engine::GamepadAxis::LeftX, 0.8f),
          PadAxis(3, engine::GamepadAxis::LeftX, 0.0f)},
         InputDevice::Gamepad,
         "Left stick to move"},
        {"a key after a finger",
         {Touch(InputEventType::TouchDown, 0, {600, 300}),
          Touch(InputEventType::TouchUp, 0, {600, 300}), Key(engine::KeyCode::Space, true)},
         InputDevice::KeyboardMouse,
         "right mouse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh rig for each case, so the device left by one case cannot decide the text of the
        // next.
        HintRig r;
        for (const engine::InputEvent& event : c.events) {
            r.Feed(event);
        }
        r.h.t.Step(1, kFrame);
        EXPECT_FALSE(r.Shown()) << "hidden before the night";
        r.StepToFirstNight();
        EXPECT_TRUE(r.Shown());
        EXPECT_EQ(r.text->text, r.hint->TextFor(c.device));
        EXPECT_NE(r.text->text.find(c.part), std::string::npos) << r.text->text;
    }
}

TEST(ControlsHintTest, TheTextFollowsADeviceChangeWhileItShows) {
    HintRig r;
    r.StepToFirstNight();
    ASSERT_EQ(r.text->text, r.hint->TextFor(InputDevice::KeyboardMouse));
    // No step separates the two pad events, so one frame handles both; the drift of 0.1 must not
    // undo the change that plugging in made.
    r.Feed(Pad(InputEventType::GamepadAdded, 1));
    r.Feed(PadAxis(1, engine::GamepadAxis::LeftX, 0.1f));  // drift inside the dead zone
    r.h.t.Step(1, kFrame);
    EXPECT_EQ(r.text->text, r.hint->TextFor(InputDevice::Gamepad)) << "plugged in";
    r.Feed(Touch(InputEventType::TouchDown, 0, {600, 300}));
    r.h.t.Step(1, kFrame);
    EXPECT_EQ(r.text->text, r.hint->TextFor(InputDevice::Touch));
}

TEST(ControlsHintTest, FadesOutAfterItsTime) {
    HintRig r;
    r.StepToFirstNight();
    // Whole frames at 60 a second. The checks fall 6 frames before this count, 15 after it and 45
    // after it, so the fade must last longer than 15 frames and be over within 45 (0.75 s). A
    // showTime or fadeTime outside that needs new step counts.
    const int showFrames = static_cast<int>(r.hint->showTime * 60.0f);
    r.h.t.Step(showFrames - 6, kFrame);
    EXPECT_TRUE(r.Shown());
    EXPECT_FLOAT_EQ(r.PanelAlpha(), 0.5f) << "the authored alpha while it shows";

    r.h.t.Step(6 + 15, kFrame);  // into the fade
    EXPECT_TRUE(r.Shown());
    EXPECT_GT(r.PanelAlpha(), 0.0f);
    EXPECT_LT(r.PanelAlpha(), 0.5f);

    r.h.t.Step(30, kFrame);
    EXPECT_FALSE(r.Shown());
    EXPECT_FALSE(r.hint->IsShowing());
}

TEST(ControlsHintTest, TheFirstMoveHidesIt) {
    HintRig r;
    r.StepToFirstNight();
    r.h.t.Step(30, kFrame);
    r.h.rig.SetStick(*r.h.t, engine::JoystickRole::Aim, {1.0f, 0.0f}, true);
    r.h.t.Step(1, kFrame);
    EXPECT_TRUE(r.hint->IsShowing()) << "aiming is not moving";

    r.h.rig.SetStick(*r.h.t, engine::JoystickRole::Move, {0.0f, 1.0f}, false);
    r.h.t.Step(1, kFrame);
    // The state flips on the frame of the move, but the panel may still be fading. The wait below
    // is the fade's length plus 2 frames, which cover the fraction the cast drops.
    EXPECT_FALSE(r.hint->IsShowing());
    r.h.t.Step(static_cast<int>(r.hint->fadeTime * 60.0f) + 2, kFrame);
    EXPECT_FALSE(r.Shown());
}

TEST(ControlsHintTest, ALaterNightShowsNothing) {
    HintRig r;
    // With the wave manager off, the message posted below is the only preparation the hint hears
    // of; otherwise the real first night could show it.
    r.h.waves->SetEnabled(false);
    Quorvel::MessageObject data;
    data.nParameter = 2;
    Quorvel::MessageCenter::PostMessageWithData(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_BEGIN,
                                                data);
    r.h.t.Step(1, kFrame);
    EXPECT_FALSE(r.Shown());
    EXPECT_FALSE(r.hint->IsShowing());
}

}  // namespace
}  // namespace nftest
