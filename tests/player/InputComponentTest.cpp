// The input component's stick reader (every frame) and its keyboard reader.

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/settings/Settings.h"
#include "support/PlayerRig.h"

namespace nftest {
namespace {

using engine::Vec2;

// Records what the input component raises and compares it with the sticks and keys fed in. The
// recorder subscribes its methods as callbacks and keeps the calls in order, so a test steps the
// engine and then reads the lists. One fixture uses the full player rig with its stick reader; the
// other puts a keyboard version of the component on a bare object. Input is set or fed before a
// step and shows up in the lists only after it.
struct Recorder : engine::Behaviour {
    NF_COMPONENT(Recorder)
  public:
    void OnDirection(Vec2 dir, Vec2 dirRaw, input_action_state state) {
        directions.push_back({dir, dirRaw, state});
    }
    void OnInput(const std::string& action, input_action_state state) {
        inputs.emplace_back(action, state);
    }
    void OnMouse(float x, float y) { mouse.emplace_back(x, y); }
    struct Direction {
        Vec2 dir;
        Vec2 raw;
        input_action_state state;
    };
    std::vector<Direction> directions;
    std::vector<std::pair<std::string, input_action_state>> inputs;
    std::vector<std::pair<float, float>> mouse;
};

// Exposes the keyboard reader, which the stick build never runs by itself.
class KeyboardInput : public InputComponent {
    NF_COMPONENT(KeyboardInput)
  public:
    // Replaces the inherited frame work, so the stick reader does not run here and the lists hold
    // keyboard and mouse events only.
    void OnFrame() override {
        KeyboardControls();
        MouseEvents();
    }
    // Opens the double-tap check to the tests, which call it directly with a control of their own.
    // No key has to be pressed; only the action and the game time count.
    bool Tap(const InputControl& control) { return DetectDoubleTap(control); }
};

class InputComponentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Input", [&](engine::Scene& s) {
            rig.Build(s);
            recorder = &s.CreateObject("Recorder").AddComponent<Recorder>();
        });
        // The brain is switched off so that it does not act on the same input while the recorder
        // listens.
        rig.brain->SetEnabled(false);
        rig.input->SubscribeDirectionEvent(*recorder, &Recorder::OnDirection);
        rig.input->SubscribeInputEvent(*recorder, &Recorder::OnInput);
    }

    TestEngine t;
    PlayerRig rig;
    Recorder* recorder = nullptr;
};

TEST_F(InputComponentTest, TheBoundActionsFollowTheirKeysAsThePlayerRebindsThem) {
    // Presses and releases one key over two frames and returns the actions that began. Clearing
    // the list first keeps earlier presses out of the answer.
    const auto press = [&](engine::KeyCode key) {
        recorder->inputs.clear();
        engine::Input::Of(*t).Feed({engine::InputEventType::KeyDown, static_cast<int>(key)});
        t.Step();
        engine::Input::Of(*t).Feed({engine::InputEventType::KeyUp, static_cast<int>(key)});
        t.Step();
        std::vector<std::string> raised;
        for (const auto& [action, state] : recorder->inputs) {
            // X is left out because the stick reader raises it each frame, whatever key is down.
            // Keeping presses only drops the release that follows, so one tap yields one name.
            if (action != "X" && state == input_action_state::press) {
                raised.push_back(action);
            }
        }
        return raised;
    };
    EXPECT_EQ(press(engine::KeyCode::Space), std::vector<std::string>{"JUMP"});
    engine::Settings& settings = engine::Settings::Of(*t);
    // The change must work on the running component: Space falls silent and Q takes over without a
    // reload of the scene.
    ASSERT_TRUE(settings.Rebind("Jump", engine::KeyCode::Q));
    EXPECT_TRUE(press(engine::KeyCode::Space).empty());
    EXPECT_EQ(press(engine::KeyCode::Q), std::vector<std::string>{"JUMP"});
    std::string conflict;
    // A refused rebind names the action that holds the key and leaves the old binding alone, which
    // is why E still dodges below.
    EXPECT_FALSE(settings.Rebind("Dodge", engine::KeyCode::Q, &conflict)) << "Q is Jump's";
    EXPECT_EQ(conflict, "Jump");
    EXPECT_EQ(press(engine::KeyCode::E), std::vector<std::string>{"DODGE"});
}

TEST_F(InputComponentTest, AppendsTheBuiltInBindingsAfterTheScenesOwn) {
    const std::vector<std::pair<std::string, int>> expected = {
        {"0", 323}, {"X", 324}, {"DODGE", 101}, {"JUMP", 32}, {"SHOWWEAPON", 114}};
    // Asserted rather than expected, as the loop below indexes the controls by the expected list's
    // size. The loop compares position by position, so a changed order fails too.
    ASSERT_EQ(rig.input->inputControls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rig.input->inputControls[i].action, expected[i].first);
        EXPECT_EQ(static_cast<int>(rig.input->inputControls[i].key), expected[i].second);
    }
}

TEST_F(InputComponentTest, StickReaderRaisesADirectionAndAnXEventEveryFrame) {
    struct Case {
        Vec2 move;
        bool aimHeld;
        Vec2 raw;
        input_action_state state;
        input_action_state fire;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, false, {0, 0}, input_action_state::release, input_action_state::release},
        {{-1.0f, 0.0f}, false, {0, 0}, input_action_state::press, input_action_state::release},
        {{0.6f, 0.8f}, true, {1, 1}, input_action_state::press, input_action_state::hold},
    };
    for (const Case& c : cases) {
        // The move stick counts as held when it is off its centre, while the aim stick's hold is
        // given by the case, so that it can be held and centred at once.
        rig.SetStick(*t, engine::JoystickRole::Move, c.move, engine::SqrMagnitude({c.move, 0}) > 0);
        rig.SetStick(*t, engine::JoystickRole::Aim, {0.0f, 0.0f}, c.aimHeld);
        recorder->directions.clear();
        recorder->inputs.clear();
        // Two frames must give two directions and two X events, so an event that is raised only on
        // a change would be caught here.
        t.Step(2);
        ASSERT_EQ(recorder->directions.size(), 2u);
        EXPECT_EQ(recorder->directions.back().dir, c.move);
        EXPECT_EQ(recorder->directions.back().raw, c.raw);
        EXPECT_EQ(recorder->directions.back().state, c.state);
        ASSERT_EQ(recorder->inputs.size(), 2u) << "one X event per frame";
        EXPECT_EQ(recorder->inputs.back().first, "X");
        EXPECT_EQ(recorder->inputs.back().second, c.fire)
            << "a held aim stick fires even at its centre";
    }
}

TEST_F(InputComponentTest, WithoutSticksTheReaderReportsAStickAtRest) {
    // Both sticks go before the first step, so the reader never sees them. It must still raise its
    // events, with release for moving and firing alike.
    rig.world->joystick = nullptr;
    rig.world->aimstick = nullptr;
    t.Step();
    ASSERT_FALSE(recorder->directions.empty());
    EXPECT_EQ(recorder->directions.back().state, input_action_state::release);
    EXPECT_EQ(recorder->inputs.back().second, input_action_state::release);
}

class KeyboardReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Registered before the scene is loaded, because the scene's builder adds this component,
        // a type that exists only in this test.
        t->components().Register<KeyboardInput>();
        t.LoadScene("Keys", [&](engine::Scene& s) {
            auto& object = s.CreateObject("Player");
            keyboard = &object.AddComponent<KeyboardInput>();
            recorder = &object.AddComponent<Recorder>();
        });
        // The mouse event is deliberately left without a subscriber; the mouse test subscribes
        // later and relies on that.
        keyboard->SubscribeDirectionEvent(*recorder, &Recorder::OnDirection);
        keyboard->SubscribeInputEvent(*recorder, &Recorder::OnInput);
    }

    // Only queues the event. Several calls before one step therefore land in the same frame, in
    // the order they were fed.
    void Key(engine::KeyCode key, bool down) {
        engine::InputEvent event{
            down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp,
            static_cast<int>(key)};
        engine::Input::Of(*t).Feed(event);
    }

    TestEngine t;
    KeyboardInput* keyboard = nullptr;
    Recorder* recorder = nullptr;
};

TEST_F(KeyboardReaderTest, APressAndReleaseInOneFrameRaiseBoth) {
    Key(engine::KeyCode::Space, true);
    Key(engine::KeyCode::Space, false);
    t.Step();
    // Exactly two: a key that is already up again at the end of the frame raises no hold, and the
    // press comes before the release.
    ASSERT_EQ(recorder->inputs.size(), 2u);
    EXPECT_EQ(recorder->inputs[0], std::make_pair(std::string("JUMP"), input_action_state::press));
    EXPECT_EQ(recorder->inputs[1],
              std::make_pair(std::string("JUMP"), input_action_state::release));
}

TEST_F(KeyboardReaderTest, OnlyWasdDecideTheDirectionState) {
    Key(engine::KeyCode::W, true);
    t.Step();
    EXPECT_EQ(recorder->directions.back().state, input_action_state::hold);
    EXPECT_GT(recorder->directions.back().dir.y, 0.0f);
    // W goes up and the arrow goes down in the same frame. Ten frames then pass, so that the axis
    // value is the arrow's own and not a rest of W's.
    Key(engine::KeyCode::W, false);
    Key(engine::KeyCode::UpArrow, true);
    t.Step(10);
    EXPECT_GT(recorder->directions.back().dir.y, 0.0f) << "the axis follows the arrow key";
    EXPECT_EQ(recorder->directions.back().state, input_action_state::release);
}

TEST_F(KeyboardReaderTest, MouseReaderRaisesTheMouseAxesOnlyWhenSomeoneListens) {
    engine::InputEvent move{engine::InputEventType::MouseMove};
    // This first move also places the pointer at a known spot. The later move to {140, 90} is then
    // 40 to the right and 10 down, which gives the signs checked below.
    move.value = {100, 100};
    engine::Input::Of(*t).Feed(move);
    t.Step();
    EXPECT_TRUE(recorder->mouse.empty()) << "nobody subscribed yet";
    keyboard->SubscribeMouseEvent(*recorder, &Recorder::OnMouse);
    move.value = {140, 90};
    engine::Input::Of(*t).Feed(move);
    t.Step();
    ASSERT_EQ(recorder->mouse.size(), 1u);
    EXPECT_GT(recorder->mouse[0].first, 0.0f) << "pointer moved right";
    EXPECT_LT(recorder->mouse[0].second, 0.0f) << "pointer moved down";
    t.Step();
    ASSERT_EQ(recorder->mouse.size(), 2u);
    EXPECT_EQ(recorder->mouse[1], std::make_pair(0.0f, 0.0f)) << "no motion, zero axes";
}

TEST_F(KeyboardReaderTest, DoubleTapNeedsTheSameActionWithinTheInterval) {
    const InputControl jump("JUMP", engine::KeyCode::Space);
    const InputControl dodge("DODGE", engine::KeyCode::E);
    // At 0.02 s a step, the taps fall at 0.4, 0.6, 0.7, 0.8 and 1.2 s. Only the second follows the
    // same action closely enough. The one at 0.8 s is just 0.2 s after the last jump, but the
    // dodge came in between. The final gap of 0.4 s is too long.
    t.Step(20);  // leave time 0 behind
    EXPECT_FALSE(keyboard->Tap(jump));
    t.Step(10);  // 0.2 s
    EXPECT_TRUE(keyboard->Tap(jump));
    t.Step(5);
    EXPECT_FALSE(keyboard->Tap(dodge)) << "another action in between resets the comparison";
    t.Step(5);
    EXPECT_FALSE(keyboard->Tap(jump));
    t.Step(20);  // 0.4 s: too slow
    EXPECT_FALSE(keyboard->Tap(jump));
}

}  // namespace
}  // namespace nftest
