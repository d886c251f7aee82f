// A recorded session replayed on a fresh engine gives the same run, frame for frame.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/app/InputSetup.h"
#include "platform/core/Engine.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputTestSupport.h"
#include "platform/input/Joystick.h"
#include "platform/render/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiHandlers.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::InputEventType;
using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;

// Walks by the movement stick with a random stagger, hops on Space by a random height.
class Walker : public engine::Behaviour {
    NF_COMPONENT(Walker)
  public:
    // BuildScene sets this right after adding the component. OnFrame reads it without a check, so
    // it must be set before the first Step.
    engine::Ref<engine::Joystick> stick;
    void OnFrame() override {
        auto& e = engine();
        const Vec2 d = stick->Direction();
        Vec3 p = transform().position();
        // The stick's y becomes z on the ground. The step scales with deltaTime, so a replay that
        // used other frame lengths would end elsewhere.
        p += Vec3(d.x, 0.0f, d.y) * (4.0f * e.time().deltaTime);
        // One draw in each frame keeps the generator's state tied to the frame count. A replay
        // with one frame more or fewer gets different numbers from there on.
        p.x += e.random().Range(-0.01f, 0.01f);
        if (engine::Input::Of(e).GetKeyDown(KeyCode::Space)) {
            // This extra draw happens only in the frame Space goes down. If the key arrived a
            // frame early or late, each later stagger would shift too, not just the hop.
            p.y += e.random().Range(0.5f, 1.5f);
        }
        transform().SetPosition(p);
    }
};

constexpr std::uint64_t kSeed = 7;

// Both the recording and the replaying engine build their scene here, so the two runs start from
// the same objects. The returned pointer is used only while that TestEngine is alive.
Walker* BuildScene(TestEngine& t) {
    Walker* walker = nullptr;
    t.LoadScene("Walk", [&](engine::Scene& s) {
        auto& stick = s.CreateObject("Stick").AddComponent<engine::Joystick>();
        // The middle of this rectangle is (100, 100), where the test puts the finger down in frame
        // 5.
        stick.SetScreenRect(engine::ScreenRect{{0, 0}, {200, 200}});
        walker = &s.CreateObject("Walker").AddComponent<Walker>();
        walker->stick = &stick;
    });
    return walker;
}

// The lengths cycle through 0.012, 0.015, 0.018, 0.021 and 0.024. Frame 7 gives 7 % 5 = 2, so
// 0.018. Recording and checks both call this, so they compare identical floats.
float DeltaOf(int frame) {
    return 0.012f + 0.003f * static_cast<float>(frame % 5);  // frames of uneven length
}

TEST(RecordReplayTest, ReplayingARecordingRepeatsTheRun) {
    // The process id in the name keeps test processes running side by side from writing the same
    // file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("nightfall-replay-" + std::to_string(::getpid()) + ".json");
    std::vector<Vec3> recorded;
    {
        // This engine lives only in the inner block. It is gone before the replaying one is built,
        // so nothing but the file and the recorded positions carries over.
        TestEngine t(kSeed);
        Walker* walker = BuildScene(t);
        auto& input = engine::Input::Of(*t);
        auto header = std::make_unique<engine::InputRecording>();
        header->seed = kSeed;
        header->scene = "Walk";
        header->screenWidth = 1280;
        header->screenHeight = 720;
        // The header is complete before it is moved in. From here on the input object owns the
        // recording and `header` is null.
        input.StartRecording(std::move(header));
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == 5) {
                input.Feed(Touch(InputEventType::TouchDown, 0, {100, 100}));
            }
            if (frame > 5 && frame < 30) {
                // The finger slides from x = 118 in frame 6 to x = 187 in frame 29 with y held at
                // 180, so the direction changes a little in each frame and not just once.
                input.Feed(Touch(InputEventType::TouchMove, 0, {100.0f + frame * 3.0f, 180}));
            }
            if (frame == 30) {
                input.Feed(Touch(InputEventType::TouchUp, 0, {190, 180}));
                input.Feed(Key(KeyCode::Space, true));
            }
            if (frame == 31) {
                input.Feed(Key(KeyCode::Space, false));
                // S is never released, so it stays held through the last 29 frames, 31 to 59. The
                // closing check on z relies on that.
                input.Feed(Key(KeyCode::S, true));
            }
            t->Step(DeltaOf(frame));
            recorded.push_back(walker->transform().position());
        }
        ASSERT_TRUE(input.SaveRecording(file.string()));
    }

    const engine::InputRecording recording = engine::InputRecording::Load(file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(recording.seed, kSeed);
    EXPECT_EQ(recording.scene, "Walk");
    ASSERT_EQ(recording.frames.size(), 60u);
    // The comparison is exact: the float has to come back from the JSON text unchanged, since a
    // rounded delta would make the positions drift.
    EXPECT_EQ(recording.frames[7].dt, DeltaOf(7));

    // The seed comes from the loaded file and not from kSeed, so the run repeats only if the file
    // kept it.
    TestEngine t(recording.seed);
    Walker* walker = BuildScene(t);
    auto& input = engine::Input::Of(*t);
    // The replay gets a copy of its own because `recording` is const and stays here.
    input.StartReplay(std::make_unique<engine::InputRecording>(recording));
    std::vector<Vec3> replayed;
    while (!input.ReplayFinished()) {
        input.Feed(Key(KeyCode::D, true));  // live input is ignored while replaying
        // The delta is dereferenced without a check, which holds because the loop runs only while
        // the replay is unfinished. It has to be read before the Step it belongs to.
        t->Step(*input.ReplayDelta());
        replayed.push_back(walker->transform().position());
    }
    // Comparing whole vectors also compares their lengths, so a replay that ended one frame early
    // or late fails here as well.
    EXPECT_EQ(replayed, recorded);
    // The hop adds at least 0.5 and Walker never lowers y again, so the height is still there in
    // the last frame.
    EXPECT_GT(recorded.back().y, 0.4f) << "the hop happened";
    // Frame 40 is well after S went down in frame 31, so both positions lie on the way back.
    EXPECT_LT(recorded.back().z, recorded[40].z) << "S walks back";
}

TEST(RecordReplayTest, AScriptedRunRecordedFromTheCommandLineReplaysWithItsSeedAndFrames) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const std::string script = (dir / ("nightfall-script-" + tag + ".json")).string();
    const std::string record = (dir / ("nightfall-record-" + tag + ".json")).string();
    {
        // The inner block closes the stream, which puts the script on disk before Attach is given
        // its path.
        std::ofstream out(script);
        out << R"([{"frame": 2, "move": [1, 0]}, {"frame": 9, "keyDown": "Space"},
                   {"frame": 20, "move": [0, -1], "keyUp": "Space"}])";
    }
    engine::AppOptions options;
    options.inputScript = script;
    options.record = record;
    std::vector<Vec3> recorded;
    {
        TestEngine t(kSeed);
        // Attach comes before the scene is built, so the recording covers it from the first frame.
        // The seed and scene name passed here are the ones read back from the file below.
        engine::InputSetup::Attach(*t, options, nullptr, kSeed, "Walk");
        EXPECT_FALSE(engine::Input::Of(*t).IsInteractive());
        Walker* walker = BuildScene(t);
        for (int frame = 0; frame < 30; ++frame) {
            t->Step(engine::InputSetup::FrameDelta(*t, DeltaOf(frame)));
            recorded.push_back(walker->transform().position());
        }
        // Finish has to run while this engine still exists, and before LoadReplay opens the file
        // that `options.record` names.
        engine::InputSetup::Finish(*t, options);
    }

    engine::AppOptions replayOptions;
    replayOptions.replay = record;
    auto replay = engine::InputSetup::LoadReplay(replayOptions);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(engine::InputSetup::ReplaySeed(*replay), kSeed);
    EXPECT_EQ(engine::InputSetup::ReplayScene(*replay), "Walk");
    // The seed is read while `replay` still owns the recording. The move into Attach on the next
    // line leaves it null.
    TestEngine t(engine::InputSetup::ReplaySeed(*replay));
    engine::InputSetup::Attach(*t, replayOptions, std::move(replay), 0, "Walk");
    Walker* walker = BuildScene(t);
    std::vector<Vec3> replayed;
    while (!engine::InputSetup::ReplayDone(*t)) {
        // 0.25 is over ten times the longest recorded delta of 0.024. If FrameDelta passed it
        // through instead of the recorded one, the positions could not match.
        t->Step(engine::InputSetup::FrameDelta(*t, 0.25f));
        replayed.push_back(walker->transform().position());
    }
    std::filesystem::remove(script);
    std::filesystem::remove(record);
    EXPECT_EQ(replayed, recorded);
    // The stagger alone adds at most 30 * 0.01 = 0.3 in 30 frames, so getting past 0.5 takes the
    // scripted stick.
    EXPECT_GT(recorded.back().x, 0.5f) << "the script walked the stick right";
}

// A press of its button moves it a random step to the right: a press that lands in one run
// and not in the other shows in its position and in the random draws after it.
class Pad : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(Pad)
  public:
    void DeclareUiHandlers(engine::UiHandlerTable& table) override {
        // The button finds the method by this name, so it must equal the `handler` string set in
        // BuildPadScene.
        table.Add("OnPressed", this, &Pad::OnPressed);
    }
    void OnPressed() {
        ++presses;
        transform().SetPosition(transform().position() +
                                Vec3(engine().random().Range(1.0f, 2.0f), 0.0f, 0.0f));
    }
    int presses = 0;
};

// Lowers the render resolution as the game scene's dynamic resolution does: to 90% of the
// 1280x720 screen when it starts, to 80% in its frame `stepAt`.
class ResolutionSteps : public engine::Behaviour {
    NF_COMPONENT(ResolutionSteps)
  public:
    // Counted in this component's own frames from 0, and set by BuildPadScene before the first
    // Step.
    int stepAt = 0;
    void OnStart() override { engine::Screen::Of(engine()).SetResolution(1152, 648, true); }
    void OnFrame() override {
        // The old value is compared and then raised, so the first OnFrame counts as frame 0. With
        // stepAt 12 the change comes in the thirteenth call, which is frame 12 of the test's loop.
        if (frame++ == stepAt) {
            engine::Screen::Of(engine()).SetResolution(1024, 576, true);
        }
    }

  private:
    int frame = 0;
};

// Both pointers refer to objects of the loaded scene, so use them only while its TestEngine is
// alive.
struct PadScene {
    Pad* pad = nullptr;
    engine::RectTransform* button = nullptr;
};

// A button near the top-right corner of a 1280x720 canvas, as the shop's are.
PadScene BuildPadScene(TestEngine& t, int stepAt) {
    PadScene out;
    t.LoadScene("Pads", [&](engine::Scene& s) {
        s.CreateObject("Resolution").AddComponent<ResolutionSteps>().stepAt = stepAt;
        out.pad = &s.CreateObject("Pad").AddComponent<Pad>();
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& object = s.CreateObject("Button", &canvas.transform());
        out.button = &object.AddComponent<engine::RectTransform>();
        // With both anchors in the corner the button's place depends on the canvas size, so a
        // point taken at the wrong scale misses it. A middle at x = 1130, scaled by 0.8, gives
        // 904: 226 off, while the button is only 160 wide.
        out.button->anchorMin = out.button->anchorMax = {1, 1};
        out.button->anchoredPosition = {-150, -100};
        out.button->sizeDelta = {160, 80};
        object.AddComponent<engine::Image>();
        auto& button = object.AddComponent<engine::Button>();
        button.target = &out.pad->gameObject();
        button.handler = "OnPressed";
    });
    return out;
}

// The run the command line records: the header written before the scene starts, then touches
// made as the autoplay bot makes them (the button's middle is read at the start of a frame,
// before its components run; the finger goes down after the frame and up one frame later),
// one of them in the frame the render resolution steps down.
TEST(RecordReplayTest, TouchesOnAButtonReplayAfterTheRenderResolutionChanged) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("nightfall-pads-" + std::to_string(::getpid()) + ".json");
    constexpr int kStepAt = 12;
    engine::AppOptions options;
    options.record = file.string();
    std::vector<Vec3> recorded;
    {
        TestEngine t(kSeed);
        engine::InputSetup::Attach(*t, options, nullptr, kSeed, "Pads");
        const PadScene scene = BuildPadScene(t, kStepAt);
        auto& input = engine::Input::Of(*t);
        // Carries a press over to the next frame. For the press of frame 4 the finger goes down
        // after Step 4 and up after Step 5, at the same point.
        bool lifting = false;
        Vec2 at(0.0f);
        for (int frame = 0; frame < 30; ++frame) {
            // The three presses fall before, in and after the frame in which the resolution steps
            // down.
            const bool pressing = frame == 4 || frame == kStepAt || frame == 20;
            if (pressing) {
                const auto area = engine::Ui::Of(*t).ScreenRectOf(*scene.button);
                ASSERT_TRUE(area.has_value());
                // Converted now, while the area and the screen still share one resolution. In
                // frame kStepAt the Step below changes the resolution before the touch is fed, so
                // a raw screen point would be out of date by then.
                at = engine::Screen::Of(*t).ToReferencePoint(area->center());
            }
            t->Step(engine::InputSetup::FrameDelta(*t, 0.02f));
            // Fed after the Step, so the event counts for the next frame. The presses are eight
            // frames apart, so one touch is up long before the next goes down.
            if (lifting) {
                input.Feed(Touch(InputEventType::TouchUp, 3, at));
            }
            if (pressing) {
                input.Feed(Touch(InputEventType::TouchDown, 3, at));
            }
            lifting = pressing;
            recorded.push_back(scene.pad->transform().position());
        }
        // The last finger lifts after frame 21, which leaves frames 22 to 29 for its press to be
        // handled and counted.
        EXPECT_EQ(scene.pad->presses, 3) << "every touch pressed the button";
        EXPECT_EQ(engine::Screen::Of(*t).width(), 1024) << "the resolution stepped down";
        engine::InputSetup::Finish(*t, options);
    }

    engine::AppOptions replayOptions;
    replayOptions.replay = file.string();
    auto replay = engine::InputSetup::LoadReplay(replayOptions);
    // The recording is already in memory, so the file can go before the check that might end the
    // test.
    std::filesystem::remove(file);
    ASSERT_NE(replay, nullptr);
    TestEngine t(kSeed);
    engine::InputSetup::Attach(*t, replayOptions, std::move(replay), 0, "Pads");
    // The same kStepAt makes the resolution drop in the same frame as in the recorded run, so the
    // recorded touches meet the same screen.
    const PadScene scene = BuildPadScene(t, kStepAt);
    std::vector<Vec3> replayed;
    while (!engine::InputSetup::ReplayDone(*t)) {
        t->Step(engine::InputSetup::FrameDelta(*t, 0.25f));
        replayed.push_back(scene.pad->transform().position());
    }
    EXPECT_EQ(scene.pad->presses, 3);
    EXPECT_EQ(replayed, recorded);
}

TEST(RecordReplayTest, RecordingsRoundTripThroughJsonAndRefuseOtherFiles) {
    engine::InputRecording r;
    // The largest 64-bit value. A double holds whole numbers exactly only up to 2^53, which is why
    // the format writes the seed as a string.
    r.seed = 18446744073709551615ull;  // beyond what a JSON number holds exactly
    r.scene = "GameScene";
    r.screenWidth = 800;
    r.screenHeight = 450;
    engine::InputEvent click{InputEventType::Click};
    // The quotes inside the name have to be escaped when written and restored when read.
    click.name = "Retry \"now\"";
    r.frames.push_back({0.0166667f, {}});
    // Thirds have no finite decimal form, so the exact comparisons below pass only if enough
    // digits are written to get the same float back.
    r.frames.push_back(
        {0.1f / 3.0f, {MouseAt({1.0f / 3.0f, 2.5f}), click, Key(KeyCode::E, false)}});
    const engine::InputRecording back = engine::InputRecording::Parse(r.ToJson(), "r.json");
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_EQ(back.screenWidth, 800);
    EXPECT_EQ(back.screenHeight, 450);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[1].dt, r.frames[1].dt);
    EXPECT_EQ(back.frames[1].events, r.frames[1].events);

    EXPECT_THROW(engine::InputRecording::Parse("[1, 2]", "r.json"), std::runtime_error);
    EXPECT_THROW(engine::InputRecording::Parse(R"({"format": "other"})", "r.json"),
                 std::runtime_error);
    EXPECT_THROW(engine::InputRecording::Load("/nonexistent/r.json"), std::runtime_error);
}

TEST(RecordReplayTest, EveryFieldOfEveryEventTypeSurvivesSaveAndLoad) {
    // Each event has every field away from its default, whether or not its type reads it, so
    // a field dropped on either side of the file shows.
    const InputEventType types[] = {
        InputEventType::KeyDown,        InputEventType::KeyUp,          InputEventType::MouseMove,
        InputEventType::TouchDown,      InputEventType::TouchMove,      InputEventType::TouchUp,
        InputEventType::GamepadAdded,   InputEventType::GamepadRemoved, InputEventType::GamepadAxis,
        InputEventType::StickDirection, InputEventType::StickHeld,      InputEventType::Click,
    };
    engine::InputRecording r;
    r.seed = 99;
    r.scene = "GameScene";
    r.screenWidth = 1280;
    r.screenHeight = 720;
    // Starting at 1 keeps `index` and both parts of `value` away from zero, and avoids dividing by
    // zero.
    int n = 1;
    for (const InputEventType type : types) {
        engine::InputEvent e;
        e.type = type;
        // Runs from -33 for the first type to 44 for the twelfth, so negative codes are covered.
        // It is never 0, since 40 is not a multiple of 7.
        e.code = n * 7 - 40;
        e.index = n;
        e.value = Vec2(0.1f * static_cast<float>(n), -1.0f / static_cast<float>(n));
        e.flag = true;
        e.name = "object " + std::to_string(n);
        engine::InputEvent unflagged = e;  // the other state of the flag, and no name
        unflagged.flag = false;
        unflagged.name.clear();
        r.frames.push_back({0.01f * static_cast<float>(n), {e, unflagged}});
        ++n;
    }
    const auto file = std::filesystem::temp_directory_path() /
                      ("nightfall-fields-" + std::to_string(::getpid()) + ".json");
    r.Save(file.string());
    const engine::InputRecording back = engine::InputRecording::Load(file.string());
    std::filesystem::remove(file);
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back.frames[i].dt, r.frames[i].dt);
        EXPECT_EQ(back.frames[i].events, r.frames[i].events);
    }
}

TEST(RecordReplayTest, ARecordingWithoutItsVersionOrOfAnotherIsRefusedWithOneLine) {
    const std::string body =
        R"("seed": "1", "scene": "Walk", "screen": [800, 450], "frames": [{"dt": 0.02}])";
    const std::string format = R"("format": "nightfall-input-recording")";
    // The control case: the same body with version 2 is accepted, so the refusals below can only
    // come from the version.
    ASSERT_NO_THROW(engine::InputRecording::Parse("{" + format + R"(, "version": 2, )" + body + "}",
                                                  "ok.json"));
    // Version 1 held screen points of a screen size the game scene no longer had.
    for (const std::string version : {"", R"("version": 0, )", R"("version": 1, )",
                                      R"("version": 3, )", R"("version": "2", )"}) {
        SCOPED_TRACE(version);
        try {
            // With the empty string the version key is left out altogether. The last case has the
            // right number but as a string, which is refused too.
            engine::InputRecording::Parse("{" + format + ", " + version + body + "}", "old.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string line = e.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the file's name.
            EXPECT_EQ(line.rfind("old.json: ", 0), 0u) << line;
            EXPECT_NE(line.find("version"), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

TEST(RecordReplayTest, NumbersOutsideTheirTypesAreRefusedInOneLine) {
    // Each would otherwise be converted to int or float outside its range.
    const std::string head =
        R"({"format": "nightfall-input-recording", "version": 2, "seed": "7", "scene": "S", )";
    // Each tail closes the object that `head` opens. 4294967296 is 2^32, a whole number but too
    // big for an int; 1e39 and 1e300 fit a double but not a float; 1e999 fits neither, so that
    // message gives a place in the text. Its column counts the characters of `head` too, so
    // editing `head` moves the 118.
    const std::pair<std::string, const char*> cases[] = {
        {R"("screen": [1e57, 720], "frames": []})", "r.json: /screen/0: expected an integer"},
        {R"("screen": [4294967296, 720], "frames": []})",
         "r.json: /screen/0: out of range for a 32-bit integer"},
        {R"("screen": [8, 8], "frames": [{"dt": 0.02, "events": [{"type": "keyDown", "code": 1e20}]}]})",
         "r.json: /frames/0/events/0/code: expected an integer"},
        {R"("screen": [8, 8], "frames": [{"dt": 1e300}]})",
         "r.json: /frames/0/dt: out of range for a float"},
        {R"("screen": [8, 8], "frames": [{"dt": 0.02, "events": [{"type": "mouseMove", "value": [1e39, 0]}]}]})",
         "r.json: /frames/0/events/0/value/0: out of range for a float"},
        {R"("screen": [8, 8], "frames": [{"dt": 1e999}]})",
         "r.json: /frames/0/dt: the number 1e999 is too large (line 1, column 118)"},
        {R"("screen": [8, 8]})", "r.json: /frames: missing"},
    };
    for (const auto& [tail, message] : cases) {
        try {
            engine::InputRecording::Parse(head + tail, "r.json");
            ADD_FAILURE() << "accepted " << tail;
        } catch (const std::runtime_error& e) {
            // The whole message is compared, so the path to the bad value and the wording are both
            // fixed by this table.
            EXPECT_STREQ(e.what(), message);
        }
    }
}

}  // namespace
}  // namespace nftest
