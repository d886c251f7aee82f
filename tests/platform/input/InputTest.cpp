// Key states by frame, the named axes, gamepads and the disconnect pause, pointer ownership.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputTestSupport.h"
#include "platform/render/WindowEvents.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::Input;
using engine::InputEventType;
using engine::KeyCode;
using engine::Vec2;

// Feeds made-up device events to an engine's input and runs single frames to see what the key,
// axis, gamepad and pointer queries answer. Keys, motion and touches take effect in the next Step,
// so the tests feed, step and then ask. A gamepad disconnect is different: it pauses the engine
// inside Feed, and so does the key that resumes. The input belongs to the engine, so its state
// carries over from step to step but not from one test to the next.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Empty", [](engine::Scene&) {});
    }
    Input& input() { return Input::Of(*t); }

    TestEngine t;
};

TEST(KeyCodeTest, CodesAndSdlNames) {
    EXPECT_EQ(static_cast<int>(KeyCode::Mouse0), 323);
    EXPECT_EQ(static_cast<int>(KeyCode::Mouse1), 324);
    // Letters use the code of their lower-case character, so E is 'e' = 101 and R is 'r' = 114,
    // and digits use the code of the digit itself.
    EXPECT_EQ(static_cast<int>(KeyCode::E), 101);
    EXPECT_EQ(static_cast<int>(KeyCode::Space), 32);
    EXPECT_EQ(static_cast<int>(KeyCode::R), 114);
    EXPECT_EQ(static_cast<int>(KeyCode::Alpha9), '9');

    // Names are accepted in either case, as "A" and "e" show, and one key may have several: both
    // "Mouse1" and "Right Mouse" give Mouse1.
    const std::pair<const char*, KeyCode> names[] = {
        {"Space", KeyCode::Space},
        {"A", KeyCode::A},
        {"e", KeyCode::E},
        {"9", KeyCode::Alpha9},
        {"Left", KeyCode::LeftArrow},
        {"Up", KeyCode::UpArrow},
        {"Left Shift", KeyCode::LeftShift},
        {"F11", KeyCode::F11},
        {"Return", KeyCode::Return},
        {"Keypad 5", KeyCode::Keypad5},
        {"Mouse1", KeyCode::Mouse1},
        {"Right Mouse", KeyCode::Mouse1},
    };
    for (const auto& [name, key] : names) {
        EXPECT_EQ(engine::KeyFromName(name), key) << name;
        // The round trip starts from the key, because a key with two names cannot give back
        // whichever one was used to find it.
        EXPECT_EQ(engine::KeyFromName(engine::KeyName(key)), key) << engine::KeyName(key);
    }
    // An unknown or empty name gives an empty result, not a default key.
    EXPECT_FALSE(engine::KeyFromName("Spce"));
    EXPECT_FALSE(engine::KeyFromName(""));
}

TEST_F(InputTest, KeyGoesDownIsHeldAndGoesUpInTheFramesItHappens) {
    input().Feed(Key(KeyCode::Space, true));
    EXPECT_FALSE(input().GetKey(KeyCode::Space)) << "events apply at the next frame's input step";
    t.Step();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input().GetKey(KeyCode::Space));
    // The second frame without new events ends the "down" answer, while the key still counts as
    // held.
    t.Step();
    EXPECT_FALSE(input().GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(input().GetKey(KeyCode::Space));
    input().Feed(Key(KeyCode::Space, true));  // key repeat
    // The key is already held, so the repeated event must not count as a new press.
    t.Step();
    EXPECT_FALSE(input().GetKeyDown(KeyCode::Space));
    input().Feed(Key(KeyCode::Space, false));
    t.Step();
    EXPECT_TRUE(input().GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(input().GetKey(KeyCode::Space));
    t.Step();
    EXPECT_FALSE(input().GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameReportBoth) {
    // Both events arrive before a frame runs. If only the final state were kept, the press would
    // be lost.
    input().Feed(Key(KeyCode::E, true));
    input().Feed(Key(KeyCode::E, false));
    t.Step();
    EXPECT_TRUE(input().GetKeyDown(KeyCode::E));
    EXPECT_TRUE(input().GetKeyUp(KeyCode::E));
    EXPECT_TRUE(input().GetKey(KeyCode::E)) << "a key that went down this frame counts as down";
    // The key was already released, so the extra frame of being held ends here.
    t.Step();
    EXPECT_FALSE(input().GetKey(KeyCode::E));
}

TEST_F(InputTest, AxesAreSmoothedBySensitivityAndGravityWithRawValuesAtOnce) {
    // Horizontal: D / Right positive, A / Left negative, sensitivity and gravity 3, snap on.
    input().Feed(Key(KeyCode::D, true));
    t.Step();
    EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), 1.0f);
    // One step moves the value by sensitivity times frame time, here 3 * 0.02 s = 0.06.
    EXPECT_NEAR(input().GetAxis("Horizontal"), 0.06f, 1e-6f);
    // Twenty more steps would bring the sum to 21 * 0.06 = 1.26, so the value must be clamped to
    // 1.
    t.Step(20);
    EXPECT_FLOAT_EQ(input().GetAxis("Horizontal"), 1.0f);

    input().Feed(Key(KeyCode::D, false));
    t.Step();
    EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), 0.0f);
    // Gravity takes off the same amount for each step: 1 - 0.06 = 0.94. The raw value falls to
    // zero at once.
    EXPECT_NEAR(input().GetAxis("Horizontal"), 0.94f, 1e-5f);

    // Snap: the opposite key drops the value to zero before moving on.
    input().Feed(Key(KeyCode::LeftArrow, true));
    t.Step();
    EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), -1.0f);
    // The value starts again from zero and moves one step to -0.06. Without snap it would still be
    // positive, at 0.94 - 0.06 = 0.88.
    EXPECT_NEAR(input().GetAxis("Horizontal"), -0.06f, 1e-6f);

    // Both directions held cancel out.
    input().Feed(Key(KeyCode::D, true));
    t.Step();
    EXPECT_FLOAT_EQ(input().GetAxisRaw("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(input().GetAxisRaw("Vertical"), 0.0f);
}

TEST_F(InputTest, MouseAxesFollowPointerMotionOfTheFrame) {
    // Gives the pointer a known starting place, so the motion below is measured from (100, 100).
    input().Feed(MouseAt({100, 100}));
    t.Step();
    input().Feed(MouseAt({130, 90}));
    input().Feed(MouseAt({150, 80}));
    t.Step();
    // Both moves of the frame add up: 30 + 20 = 50 across and -10 - 10 = -20 in y. The axes below
    // are a tenth of that, 5 and -2.
    EXPECT_EQ(input().mouseDelta(), Vec2(50, -20));
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 5.0f);
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse Y"), -2.0f);
    t.Step();
    // Mouse axes are not smoothed; a frame without motion reads zero straight away.
    EXPECT_FLOAT_EQ(input().GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, UnknownAxisReadsZeroWithOneErrorLine) {
    engine::LogCapture log;
    EXPECT_EQ(input().GetAxis("Jump"), 0.0f);
    EXPECT_EQ(input().GetAxisRaw("Jump"), 0.0f);
    // Two reads of the same unknown name, one of them raw, share a single error line, so a read in
    // every frame does not flood the log.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("\"Jump\""), std::string::npos);
}

TEST_F(InputTest, GamepadSticksHaveADeadZoneAndYUp) {
    // The number identifies the pad, and the axis and removal events must carry the same one to
    // reach it.
    input().Feed(Pad(InputEventType::GamepadAdded, 7));
    input().Feed(PadAxis(7, engine::GamepadAxis::LeftX, 0.1f));
    input().Feed(PadAxis(7, engine::GamepadAxis::RightY, -1.0f));
    t.Step();
    ASSERT_NE(input().gamepad(), nullptr);
    EXPECT_EQ(input().gamepad()->leftStick, Vec2(0.0f)) << "inside the dead zone";
    // The device reports -1 for a stick pushed away, and the sign is turned so that up is
    // positive.
    EXPECT_NEAR(input().gamepad()->rightStick.y, 1.0f, 1e-6f) << "pushed away from the player";

    // Gamepad buttons travel as ordinary key events, with button 0 mapped to JoystickButton0, and
    // are read through GetKey like any key.
    input().Feed(
        engine::InputEvent{InputEventType::KeyDown, static_cast<int>(engine::GamepadButtonKey(0))});
    t.Step();
    EXPECT_TRUE(input().GetKey(KeyCode::JoystickButton0));
    // Must come before the removal, because losing a pad in interactive play pauses the engine.
    input().SetInteractive(false);
    input().Feed(Pad(InputEventType::GamepadRemoved, 7));
    t.Step();
    EXPECT_EQ(input().gamepad(), nullptr);
    EXPECT_FALSE(input().GetKey(KeyCode::JoystickButton0)) << "buttons of a gone pad are up";
    EXPECT_FALSE(t->IsPaused()) << "no pause in a scripted run";
}

// Each event in turn, and the device it leaves as the last one used.
TEST_F(InputTest, LastDeviceIsTheDeviceOfThePersonsLastEvent) {
    using engine::InputDevice;
    EXPECT_EQ(input().LastDevice(), InputDevice::KeyboardMouse) << "before any event";
    engine::InputEvent stick{InputEventType::StickDirection};
    stick.value = Vec2(1.0f, 0.0f);
    // Each row starts from the device the row before it left, so the order matters. The release of
    // W follows a touch and the drift follows a mouse button, which means a wrong change of device
    // would show. A stick at 0.15 counts as drift, a trigger at 0.9 as use, and connecting a pad
    // is enough to make it the last device.
    const std::pair<engine::InputEvent, InputDevice> steps[] = {
        {Touch(InputEventType::TouchDown, 0, {10, 10}), InputDevice::Touch},
        {Key(KeyCode::W, true), InputDevice::KeyboardMouse},
        {Touch(InputEventType::TouchMove, 0, {20, 10}), InputDevice::Touch},
        {Key(KeyCode::W, false), InputDevice::Touch},  // a release is no new use
        {MouseAt({5, 5}), InputDevice::KeyboardMouse},
        {Pad(InputEventType::GamepadAdded, 2), InputDevice::Gamepad},
        {Key(KeyCode::Mouse1, true), InputDevice::KeyboardMouse},
        {PadAxis(2, engine::GamepadAxis::RightX, 0.15f), InputDevice::KeyboardMouse},  // drift
        {PadAxis(2, engine::GamepadAxis::TriggerLeft, 0.9f), InputDevice::Gamepad},
        {Key(KeyCode::Space, true), InputDevice::KeyboardMouse},
        {engine::InputEvent{InputEventType::KeyDown, static_cast<int>(engine::GamepadButtonKey(3))},
         InputDevice::Gamepad},
        {stick, InputDevice::Gamepad},  // scripted sticks are no device
    };
    for (const auto& [event, device] : steps) {
        input().Feed(event);
        t.Step();
        EXPECT_EQ(input().LastDevice(), device) << static_cast<int>(event.type);
    }
}

TEST_F(InputTest, GamepadDisconnectPausesInteractivePlayUntilAKeyIsPressed) {
    engine::Engine& events = *t;
    input().Feed(Pad(InputEventType::GamepadAdded, 1));
    t.Step();
    // The checks below run without a Step in between, so the pause has to be set while the event
    // is being fed.
    input().Feed(Pad(InputEventType::GamepadRemoved, 1));
    EXPECT_TRUE(events.IsPausedFor("gamepad"));
    EXPECT_TRUE(input().WaitingForGamepadResume());
    input().Feed(MouseAt({5, 5}));
    EXPECT_TRUE(events.IsPausedFor("gamepad")) << "moving the mouse does not resume";

    // Feed returns true when it has used the event up itself. The press then never reaches the key
    // states, and the next frame shows no Space going down.
    EXPECT_TRUE(input().Feed(Key(KeyCode::Space, true))) << "the resuming key is consumed";
    EXPECT_FALSE(events.IsPaused());
    t.Step();
    EXPECT_FALSE(input().GetKeyDown(KeyCode::Space));
    // The game never saw this key go down, so its release must not be reported either.
    input().Feed(Key(KeyCode::Space, false));
    t.Step();
    EXPECT_FALSE(input().GetKeyUp(KeyCode::Space)) << "its release never went down";
}

TEST_F(InputTest, FirstPointerHandlerThatClaimsAPressAloneSeesItsEnd) {
    std::vector<std::string> seen;
    // This handler is added first but has the higher number. Handlers are asked in ascending
    // order, so the one with -10 comes before it whatever the order of adding.
    const int late = input().AddPointerHandler(
        [&](const engine::Pointer& p) {
            seen.push_back("late:" + std::to_string(static_cast<int>(p.phase)));
            return true;
        },
        10);
    const int early = input().AddPointerHandler(
        [&](const engine::Pointer& p) {
            seen.push_back("early:" + std::to_string(static_cast<int>(p.phase)));
            // Claims presses on the left only: touch 3 at x = 50 is taken, touch 4 at x = 500 is
            // passed on.
            return p.position.x < 100.0f;
        },
        -10);

    input().Feed(Touch(InputEventType::TouchDown, 3, {50, 50}));   // early claims it
    input().Feed(Touch(InputEventType::TouchDown, 4, {500, 50}));  // falls through to late
    t.Step();
    input().Feed(Touch(InputEventType::TouchMove, 3, {60, 50}));
    input().Feed(Touch(InputEventType::TouchUp, 4, {500, 60}));
    t.Step();
    // Both presses go to the early handler first, and the refused one then reaches the late
    // handler. After that each touch goes only to its owner: the move of touch 3 to early as phase
    // 1, the end of touch 4 to late as phase 3.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"early:0", "early:0", "late:0", "early:1", "late:3"}));
    ASSERT_EQ(input().touches().size(), 2u);
    EXPECT_EQ(input().FindPointer(4)->phase, engine::PointerPhase::Ended);
    t.Step();
    EXPECT_EQ(input().touches().size(), 1u) << "ended touches last one frame";
    // Touch 3 is still down but had no event in this frame, so its phase changes from moved to
    // stationary.
    EXPECT_EQ(input().FindPointer(3)->phase, engine::PointerPhase::Stationary);
    // The handlers refer to the local list, which goes away before the fixture's engine does, so
    // they are removed first.
    input().RemovePointerHandler(early);
    input().RemovePointerHandler(late);
}

TEST_F(InputTest, LeftMouseButtonIsAPointerAtTheMousePosition) {
    bool claimed = false;
    input().AddPointerHandler([&](const engine::Pointer& p) {
        claimed = p.id == Input::kMousePointerId && p.position == Vec2(40, 30);
        return true;
    });
    // The move and the press are applied in the order they were fed, so the pointer already starts
    // at (40, 30) in the same frame.
    input().Feed(MouseAt({40, 30}));
    input().Feed(Key(KeyCode::Mouse0, true));
    t.Step();
    EXPECT_TRUE(claimed);
    // The mouse is found by its own pointer id and is not listed among the touches.
    EXPECT_TRUE(input().touches().empty());
    // The button is still held, so moving the mouse moves the same pointer and does not start a
    // new one.
    input().Feed(MouseAt({45, 30}));
    t.Step();
    EXPECT_EQ(input().FindPointer(Input::kMousePointerId)->phase, engine::PointerPhase::Moved);
}

}  // namespace
}  // namespace nftest
