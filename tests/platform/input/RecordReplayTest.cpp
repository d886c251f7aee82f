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
    // BuildScene sets this before the first frame; OnFrame uses it without a check.
    engine::Ref<engine::Joystick> stick;
    // The position depends on the stick, the frame's length, the key presses and the random
    // stream, so a replay that gets one of them wrong ends up somewhere else.
    void OnFrame() override {
        auto& e = engine();
        const Vec2 d = stick->Direction();
        Vec3 p = transform().position();
        p += Vec3(d.x, 0.0f, d.y) * (4.0f * e.time().deltaTime);
        // Drawn on every frame, even at rest, so the random stream moves on with the frame count.
        // The hop below takes one draw more, so a Space replayed on the wrong frame would also
        // shift the draws after it.
        p.x += e.random().Range(-0.01f, 0.01f);
        if (engine::Input::Of(e).GetKeyDown(KeyCode::Space)) {
            p.y += e.random().Range(0.5f, 1.5f);
        }
        transform().SetPosition(p);
    }
};

constexpr std::uint64_t kSeed = 7;

// Recording and replay both build their scene here, since the same input repeats a run only in the
// same scene. The returned walker belongs to the scene loaded in t.
Walker* BuildScene(TestEngine& t) {
    Walker* walker = nullptr;
    t.LoadScene("Walk", [&](engine::Scene& s) {
        auto& stick = s.CreateObject("Stick").AddComponent<engine::Joystick>();
        // The centre is (100, 100), with 100 points of travel, which the touches in the first test
        // count on.
        stick.SetScreenRect(engine::ScreenRect{{0, 0}, {200, 200}});
        walker = &s.CreateObject("Walker").AddComponent<Walker>();
        walker->stick = &stick;
    });
    return walker;
}

// The lengths cycle through 0.012, 0.015, 0.018, 0.021 and 0.024 seconds, so a replay stepping at
// a fixed rate would drift from the recorded path.
float DeltaOf(int frame) {
    return 0.012f + 0.003f * static_cast<float>(frame % 5);  // frames of uneven length
}

TEST(RecordReplayTest, ReplayingARecordingRepeatsTheRun) {
    // The process id keeps test processes running at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("nightfall-replay-" + std::to_string(::getpid()) + ".json");
    std::vector<Vec3> recorded;
    {
        // This engine is gone before the replay starts, so the second run has only the file to go
        // by.
        TestEngine t(kSeed);
        Walker* walker = BuildScene(t);
        auto& input = engine::Input::Of(*t);
        auto header = std::make_unique<engine::InputRecording>();
        header->seed = kSeed;
        header->scene = "Walk";
        header->screenWidth = 1280;
        header->screenHeight = 720;
        // Started before the first step, so that all 60 frames are recorded. The header is handed
        // over for good.
        input.StartRecording(std::move(header));
        // The finger lands on the centre at frame 5, then drags up and further right: frame 10 at
        // (130, 180) gives (0.3, 0.8). It lifts at frame 30 as Space goes down, and from frame 31
        // S stays down to the end.
        for (int frame = 0; frame < 60; ++frame) {
            if (frame == 5) {
                input.Feed(Touch(InputEventType::TouchDown, 0, {100, 100}));
            }
            if (frame > 5 && frame < 30) {
                input.Feed(Touch(InputEventType::TouchMove, 0, {100.0f + frame * 3.0f, 180}));
            }
            if (frame == 30) {
                input.Feed(Touch(InputEventType::TouchUp, 0, {190, 180}));
                input.Feed(Key(KeyCode::Space, true));
            }
            if (frame == 31) {
                input.Feed(Key(KeyCode::Space, false));
                input.Feed(Key(KeyCode::S, true));
            }
            t->Step(DeltaOf(frame));
            recorded.push_back(walker->transform().position());
        }
        ASSERT_TRUE(input.SaveRecording(file.string()));
    }

    const engine::InputRecording recording = engine::InputRecording::Load(file.string());
    // Removed before the checks, so that a failed ASSERT does not leave it behind.
    std::filesystem::remove(file);
    EXPECT_EQ(recording.seed, kSeed);
    EXPECT_EQ(recording.scene, "Walk");
    ASSERT_EQ(recording.frames.size(), 60u);
    // Compared exactly: the frame length, 0.018 here, has to come back from the text as the very
    // same float.
    EXPECT_EQ(recording.frames[7].dt, DeltaOf(7));

    TestEngine t(recording.seed);
    Walker* walker = BuildScene(t);
    auto& input = engine::Input::Of(*t);
    input.StartReplay(std::make_unique<engine::InputRecording>(recording));
    std::vector<Vec3> replayed;
    while (!input.ReplayFinished()) {
        // If this key got through, it would push the stick to the right and bend the path.
        input.Feed(Key(KeyCode::D, true));  // live input is ignored while replaying
        t->Step(*input.ReplayDelta());
        replayed.push_back(walker->transform().position());
    }
    // Exact equality also covers the number of frames, so the replay has to finish after the 60th.
    EXPECT_EQ(replayed, recorded);
    // Only the hop changes y, and it adds at least 0.5.
    EXPECT_GT(recorded.back().y, 0.4f) << "the hop happened";
    EXPECT_LT(recorded.back().z, recorded[40].z) << "S walks back";
}

TEST(RecordReplayTest, AScriptedRunRecordedFromTheCommandLineReplaysWithItsSeedAndFrames) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string tag = std::to_string(::getpid());
    const std::string script = (dir / ("nightfall-script-" + tag + ".json")).string();
    const std::string record = (dir / ("nightfall-record-" + tag + ".json")).string();
    {
        std::ofstream out(script);
        // A move lasts until the next one: the stick is held right from frame 2 until frame 20
        // pulls it back.
        out << R"([{"frame": 2, "move": [1, 0]}, {"frame": 9, "keyDown": "Space"},
                   {"frame": 20, "move": [0, -1], "keyUp": "Space"}])";
    }
    engine::AppOptions options;
    options.inputScript = script;
    options.record = record;
    std::vector<Vec3> recorded;
    {
        TestEngine t(kSeed);
        // Attached before the first step, so the script's frame numbers and the recording both
        // count from the start of the run. The seed and scene name passed here are the ones read
        // back from the recording below.
        engine::InputSetup::Attach(*t, options, nullptr, kSeed, "Walk");
        EXPECT_FALSE(engine::Input::Of(*t).IsInteractive());
        Walker* walker = BuildScene(t);
        for (int frame = 0; frame < 30; ++frame) {
            t->Step(engine::InputSetup::FrameDelta(*t, DeltaOf(frame)));
            recorded.push_back(walker->transform().position());
        }
        // The replay below loads the file named in options.record, so Finish has to come first,
        // while the engine still exists.
        engine::InputSetup::Finish(*t, options);
    }

    engine::AppOptions replayOptions;
    replayOptions.replay = record;
    auto replay = engine::InputSetup::LoadReplay(replayOptions);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(engine::InputSetup::ReplaySeed(*replay), kSeed);
    EXPECT_EQ(engine::InputSetup::ReplayScene(*replay), "Walk");
    // The seed is needed to construct the engine, so the recording is loaded first and read before
    // the next line moves it away.
    TestEngine t(engine::InputSetup::ReplaySeed(*replay));
    // The 0 differs from kSeed on purpose: the run must follow the seed in the recording.
    engine::InputSetup::Attach(*t, replayOptions, std::move(replay), 0, "Walk");
    Walker* walker = BuildScene(t);
    std::vector<Vec3> replayed;
    while (!engine::InputSetup::ReplayDone(*t)) {
        // The 0.25 is over ten times the longest recorded frame, so the paths would part at once
        // if it were used in place of the recorded length.
        t->Step(engine::InputSetup::FrameDelta(*t, 0.25f));
        replayed.push_back(walker->transform().position());
    }
    std::filesystem::remove(script);
    std::filesystem::remove(record);
    EXPECT_EQ(replayed, recorded);
    // The random stagger alone could add at most 30 * 0.01 = 0.3.
    EXPECT_GT(recorded.back().x, 0.5f) << "the script walked the stick right";
}

TEST(RecordReplayTest, RecordingsRoundTripThroughJsonAndRefuseOtherFiles) {
    engine::InputRecording r;
    // This is 2^64 - 1, while a double is exact for whole numbers only up to 2^53. The format
    // keeps the seed as a string, as in the texts parsed further down.
    r.seed = 18446744073709551615ull;  // beyond what a JSON number holds exactly
    r.scene = "GameScene";
    r.screenWidth = 800;
    r.screenHeight = 450;
    engine::InputEvent click{InputEventType::Click};
    // The quotes inside the name have to be escaped on writing, or the text would no longer parse.
    click.name = "Retry \"now\"";
    // A frame without events still has to be kept, because its length is part of the run.
    r.frames.push_back({0.0166667f, {}});
    // Thirds have no short decimal form, so writing too few digits would fail the exact
    // comparisons below.
    r.frames.push_back(
        {0.1f / 3.0f, {MouseAt({1.0f / 3.0f, 2.5f}), click, Key(KeyCode::E, false)}});
    const engine::InputRecording back = engine::InputRecording::Parse(r.ToJson(), "r.json");
    EXPECT_EQ(back.seed, r.seed);
    EXPECT_EQ(back.scene, r.scene);
    EXPECT_EQ(back.screenWidth, 800);
    ASSERT_EQ(back.frames.size(), 2u);
    EXPECT_EQ(back.frames[1].dt, r.frames[1].dt);
    EXPECT_EQ(back.frames[1].events, r.frames[1].events);

    // Valid JSON of the wrong shape, then an object of another format, then a file that is not
    // there: all three have to end in the same exception type.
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
    int n = 1;
    // Coverage follows the list above, so a new event type has to be added there to be tested, and
    // a new field set in this loop.
    for (const InputEventType type : types) {
        engine::InputEvent e;
        e.type = type;
        // Runs from -33 to 44 without hitting 0, so negative codes are covered and none equals a
        // zero default.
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
    // An ASSERT, because the loop below indexes back.frames by the size of r.frames.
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
    // The same text with version 1 has to pass first; otherwise the refusals below could come from
    // some other part of the body.
    ASSERT_NO_THROW(engine::InputRecording::Parse("{" + format + R"(, "version": 1, )" + body + "}",
                                                  "ok.json"));
    // Missing, older, newer, and the right number given as a string. Each entry brings its own
    // trailing comma, so the empty one still leaves valid JSON.
    for (const std::string version :
         {"", R"("version": 0, )", R"("version": 2, )", R"("version": "1", )"}) {
        SCOPED_TRACE(version);
        try {
            engine::InputRecording::Parse("{" + format + ", " + version + body + "}", "old.json");
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string line = e.what();
            // Searching backwards from position 0 can only match at the very start, so this checks
            // the prefix.
            EXPECT_EQ(line.rfind("old.json: ", 0), 0u) << line;
            EXPECT_NE(line.find("version"), std::string::npos) << line;
            EXPECT_EQ(line.find('\n'), std::string::npos) << line;
        }
    }
}

TEST(RecordReplayTest, NumbersOutsideTheirTypesAreRefusedInOneLine) {
    // Each would otherwise be converted to int or float outside its range.
    const std::string head =
        R"({"format": "nightfall-input-recording", "version": 1, "seed": "7", "scene": "S", )";
    // The cases fail at different stages. 4294967296 is 2^32, a whole number too big for 32 bits,
    // while 1e57 is not read as an integer at all. 1e300 fits a double but not a float, whose
    // limit is about 3.4e38, and 1e999 is too large even for a double. Column 118 counts the 81
    // characters of head, so editing head moves it.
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
            // The whole message is compared, so the path to the bad value is part of what is
            // checked.
            EXPECT_STREQ(e.what(), message);
        }
    }
}

}  // namespace
}  // namespace nftest
