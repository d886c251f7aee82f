// Scripted input: parsing and its errors, and steps applied at their frames.

#include <gtest/gtest.h>

#include <utility>

#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/Joystick.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::InputEventType;
using engine::InputScript;
using engine::KeyCode;
using engine::Vec2;

// Parses scripts from JSON text and checks their steps or the exception's message, then plays
// scripts in a running TestEngine. An entry of the array becomes a step with a list of events;
// SetScript hands the script to Input, and Step applies what is due before the test reads sticks
// and keys. The running tests count from 0, so the call of Step with index i plays frame i.
// LoadTwoSticks builds the scene they share.
TEST(InputScriptParseTest, StepsBecomeEventsAndAimHeldFollowsAimUnlessGiven) {
    const InputScript script = InputScript::Parse(R"([
        {"frame": 0, "move": [0.6, 0.8]},
        {"frame": 2, "aim": [1, 0], "keyDown": "Space"},
        {"frame": 2, "aim": [0, 0], "aimHeld": true, "keyUp": ["Space", "Mouse1"]},
        {"frame": 5, "aim": [0, 0], "click": "Retry"}
    ])",
                                                  "s.json");
    // The two entries for frame 2 are not merged: each stays a step of its own, in the order
    // written.
    ASSERT_EQ(script.steps().size(), 4u);
    const auto& first = script.steps()[0].events;
    // A stick's entry makes two events, the direction and then the held flag, which is true here
    // because [0.6, 0.8] is not zero.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].type, InputEventType::StickDirection);
    EXPECT_EQ(first[0].value, Vec2(0.6f, 0.8f));
    EXPECT_TRUE(first[1].flag);

    const auto& second = script.steps()[1].events;
    // Two events for the aim and one for the key, with the key after the stick.
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[1].type, InputEventType::StickHeld);
    EXPECT_TRUE(second[1].flag) << "aim non-zero: held";
    EXPECT_EQ(second[2].code, static_cast<int>(KeyCode::Space));

    const auto& third = script.steps()[2].events;
    // Two for the aim and one for each of the two keys. The given aimHeld adds no event: it
    // replaces the flag that the zero aim would have set to false.
    ASSERT_EQ(third.size(), 4u);
    EXPECT_TRUE(third[1].flag) << "aimHeld given";
    EXPECT_EQ(third[3].code, static_cast<int>(KeyCode::Mouse1));

    const auto& fourth = script.steps()[3].events;
    EXPECT_FALSE(fourth[1].flag) << "aim zero: released";
    EXPECT_EQ(fourth.back().type, InputEventType::Click);
    EXPECT_EQ(fourth.back().name, "Retry");
}

TEST(InputScriptParseTest, MalformedScriptsNameTheFileAndStep) {
    // Steps are counted from 0, so the second entry is step 1. The number 1e999 does not fit a
    // double and is refused with its path and position, while 1e300 fits and fails only the range
    // check of the aim. The last frame is 2^64 - 1, not negative and yet refused as too large,
    // with the same message as -1.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"frame": 0})", "s.json: expected a JSON array of steps"},
        {R"([{"frame": 3}, {"frame": 2}])", "s.json: step 1: frame 2 comes after frame 3"},
        {R"([{"move": [0, 1]}])", "s.json: step 0: \"frame\" must be a non-negative integer"},
        {R"([{"frame": -1}])", "s.json: step 0: \"frame\" must be a non-negative integer"},
        {R"([{"frame": 0, "keyDown": "Spce"}])", "s.json: step 0: unknown key name \"Spce\""},
        {R"([{"frame": 0, "jump": true}])", "s.json: step 0: unknown key \"jump\""},
        {R"([{"frame": 0, "aim": [2, 0]}])", "s.json: step 0: \"aim\" must lie within [-1, 1]"},
        {R"([{"frame": 0, "move": [1]}])", "s.json: step 0: \"move\" must be an array of 2"},
        {R"([{"frame": 0, "aimHeld": 1}])", "s.json: step 0: \"aimHeld\" must be true or false"},
        {"[{", "s.json:1:3: syntax error"},
        {R"([{"frame": 0, "move": [1e999, 0]}])",
         "s.json: /0/move/0: the number 1e999 is too large (line 1, column 24)"},
        {R"([{"frame": 0, "aim": [1e300, 0]}])", "s.json: step 0: \"aim\" must lie within"},
        {R"([{"frame": 18446744073709551615}])",
         "s.json: step 0: \"frame\" must be a non-negative integer"},
    };
    for (const auto& [text, message] : cases) {
        try {
            InputScript::Parse(text, "s.json");
            ADD_FAILURE() << "accepted " << text;
        } catch (const std::runtime_error& e) {
            // rfind from position 0 can match only at the start, so this asks whether the text
            // begins with the message. A case may therefore leave off the end of a long line.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
    // A file that cannot be opened raises the same exception type as bad content.
    EXPECT_THROW(InputScript::Load("/nonexistent/script.json"), std::runtime_error);
}

// A scene holding only a move stick and an aim stick.
std::pair<engine::Joystick*, engine::Joystick*> LoadTwoSticks(TestEngine& t) {
    engine::Joystick* move = nullptr;
    engine::Joystick* aim = nullptr;
    // The callback fills the two locals by reference, so it has to run before LoadScene returns,
    // or the pointers handed back would be null.
    t.LoadScene("Scripted", [&](engine::Scene& s) {
        move = &s.CreateObject("Move").AddComponent<engine::Joystick>();
        aim = &s.CreateObject("Aim").AddComponent<engine::Joystick>();
        // Only this stick is given a role. The other keeps its default, which the tests rely on
        // being Move.
        aim->role = engine::JoystickRole::Aim;
    });
    // Both components belong to the scene in t, so the pointers must not be used once that scene
    // is gone.
    return {move, aim};
}

TEST(InputScriptRunTest, StepsApplyAtTheirFramesAndSticksHoldTheirValues) {
    TestEngine t;
    auto [move, aim] = LoadTwoSticks(t);
    auto& input = engine::Input::Of(*t);
    input.SetScript(std::make_unique<InputScript>(InputScript::Parse(R"([
        {"frame": 1, "move": [-1, 0], "aim": [0.5, 0.5]},
        {"frame": 3, "keyDown": "Space", "aimHeld": false},
        {"frame": 4, "keyUp": "Space", "move": [0, 0]}
    ])",
                                                                     "s.json")));
    std::vector<std::tuple<Vec2, bool, bool, bool>> frames;  // move, aim held, Space down, up
    for (int i = 0; i < 6; ++i) {
        t.Step();
        frames.emplace_back(move->Direction(), aim->IsHolding(), input.GetKeyDown(KeyCode::Space),
                            input.GetKeyUp(KeyCode::Space));
    }
    using F = std::tuple<Vec2, bool, bool, bool>;
    // Frame 1 sets both sticks, and frame 2 has no step, so they keep their values. Frame 3
    // releases the aim and presses Space, which counts as down for that one frame; frame 4 reports
    // it as up, again for one frame, and brings the move stick back to zero.
    EXPECT_EQ(frames, (std::vector<F>{
                          F{{0, 0}, false, false, false},
                          F{{-1, 0}, true, false, false},
                          F{{-1, 0}, true, false, false},
                          F{{-1, 0}, false, true, false},
                          F{{0, 0}, false, false, true},
                          F{{0, 0}, false, false, false},
                      }));
    // The aimHeld of frame 3 came without an aim, so it cleared the flag and left the direction of
    // frame 1 standing.
    EXPECT_EQ(aim->Direction(), Vec2(0.5f, 0.5f));
}

TEST(InputScriptRunTest, AStickTheScriptHasSetTakesNoOtherValue) {
    // The autoplay bot feeds both sticks every frame; once a step has set the move stick, it
    // is the script's, while the aim stick the script never set stays the bot's.
    TestEngine t;
    auto [move, aim] = LoadTwoSticks(t);
    auto& input = engine::Input::Of(*t);
    input.SetScript(std::make_unique<InputScript>(InputScript::Parse(
        R"([{"frame": 2, "move": [-1, 0]}, {"frame": 5, "move": [0, 1]}])", "s.json")));
    std::vector<Vec2> moves;
    for (int i = 0; i < 8; ++i) {
        // Fed before each Step, as a rival to the script. The move value gets through in frames 0
        // and 1 only; from frame 2 on the script's value stands, even in frames 3 and 4, which
        // have no step.
        input.FeedStick(engine::JoystickRole::Move, {1.0f, 0.0f}, true);
        input.FeedStick(engine::JoystickRole::Aim, {0.0f, -1.0f}, true);
        t.Step();
        moves.push_back(move->Direction());
        // Checked in every frame, to show that the script claims a single stick and not both.
        EXPECT_EQ(aim->Direction(), Vec2(0.0f, -1.0f)) << "frame " << i;
    }
    EXPECT_EQ(moves, (std::vector<Vec2>{
                         {1, 0}, {1, 0}, {-1, 0}, {-1, 0}, {-1, 0}, {0, 1}, {0, 1}, {0, 1}}));
}

}  // namespace
}  // namespace nftest
