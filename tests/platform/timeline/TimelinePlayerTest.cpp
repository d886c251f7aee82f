// The timeline player: signals raised once each, in time order, never early, all of them on a
// long frame; activation clip bounds; key interpolation; and refused timelines and bindings
// (one error line naming the scene, the timeline file and the JSON path).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/NamedHandlers.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/timeline/TimelineLoader.h"
#include "platform/timeline/TimelinePlayer.h"
#include "support/TestEngine.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::TimelineAsset;
using engine::TimelinePlayer;

// Notes each signal handler it is called for, with the player's time then.
class SignalRecorder : public engine::Behaviour, public engine::NamedHandlerProvider {
    NF_COMPONENT(SignalRecorder)
  public:
    void DeclareHandlers(engine::NamedHandlerTable& table) override {
        for (const char* name : {"OnA", "OnB", "OnC", "OnMark"}) {
            table.Add(name, [this, name] { calls.push_back(name); });
        }
    }
    std::vector<std::string> calls;
};

std::shared_ptr<TimelineAsset> Timeline(const std::string& text) {
    engine::Resources none(NIGHTFALL_TEST_FIXTURES);
    auto timeline = engine::TimelineLoader::Parse("timelines/Test.json", text, none);
    EXPECT_TRUE(timeline->IsValid()) << timeline->loadError;
    return timeline;
}

class TimelinePlayerTest : public ::testing::Test {
  protected:
    // A director with `text` as its timeline and a recorder as its receiver, plus "Target"
    // bound to every track.
    void Build(const std::string& text) {
        auto timeline = Timeline(text);
        t.LoadScene("Timeline", [&](engine::Scene& s) {
            target = &s.CreateObject("Target");
            target->AddComponent<engine::Camera>();
            GameObject& director = s.CreateObject("Director");
            recorder = &director.AddComponent<SignalRecorder>();
            player = &director.AddComponent<TimelinePlayer>();
            player->timeline = timeline;
            player->signalReceiver = &director;
            for (const auto& track : timeline->tracks) {
                player->bindings.push_back({track.name, target});
            }
        });
    }

    TestEngine t;
    GameObject* target = nullptr;
    SignalRecorder* recorder = nullptr;
    TimelinePlayer* player = nullptr;
};

constexpr const char* kSignals = R"({"duration": 2, "signals": [
    {"time": 1.0, "handler": "OnC"}, {"time": 0.5, "handler": "OnA"},
    {"time": 0.5, "handler": "OnB"}, {"time": 2.0, "handler": "OnMark"}]})";

TEST_F(TimelinePlayerTest, SignalsRaiseOnceEachInTimeOrderAndNeverBeforeTheirTime) {
    Build(kSignals);
    t.Step(1, 0.25f);  // 0.25 s: before the first signal
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_TRUE(player->IsPlaying());
    t.Step(1, 0.25f);  // 0.5 s: both signals at 0.5, in file order
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnA", "OnB"}));
    t.Step(3, 0.25f);  // 1.25 s
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnA", "OnB", "OnC"}));
    EXPECT_FALSE(player->IsFinished());
    t.Step(20, 0.25f);  // well past the end: the last signal once, then nothing
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnA", "OnB", "OnC", "OnMark"}));
    EXPECT_TRUE(player->IsFinished());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(player->time(), 2.0f);

    player->Play();  // a finished timeline plays again from the start
    t.Step(3, 0.25f);
    EXPECT_EQ(recorder->calls.size(), 6u);
}

TEST_F(TimelinePlayerTest, ALongFrameRaisesEverySignalItPassedInOrder) {
    Build(kSignals);
    t->time().maximumDeltaTime = 10.0f;
    t.Step(1, 1.5f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnA", "OnB", "OnC"}));
    t.Step(1, 5.0f);
    EXPECT_EQ(recorder->calls.back(), "OnMark");
    EXPECT_EQ(recorder->calls.size(), 4u);
}

TEST_F(TimelinePlayerTest, StopRewindsAndPauseHoldsTime) {
    Build(kSignals);
    t.Step(3, 0.25f);
    player->Pause();
    t.Step(4, 0.25f);
    EXPECT_FLOAT_EQ(player->time(), 0.75f);
    player->Stop();
    EXPECT_FLOAT_EQ(player->time(), 0.0f);
    player->Play();
    t.Step(2, 0.25f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"OnA", "OnB", "OnA", "OnB"}));
}

TEST_F(TimelinePlayerTest, ActivationFollowsClipBoundsAndLeavesCodeChangesAlone) {
    Build(R"({"duration": 4, "tracks": [{"name": "Shot", "type": "activation",
              "clips": [{"start": 1, "end": 2}, {"start": 3, "end": 4}]}]})");
    struct Check {
        float time;
        bool active;
    };
    // Frames of 0.25 s (the first plays from 0 to 0.25): a clip's start is inside it, its end
    // is not.
    const Check checks[] = {{0.25f, false}, {0.75f, false}, {1.0f, true},  {1.75f, true},
                            {2.0f, false},  {3.0f, true},   {3.75f, true}, {4.0f, false}};
    float now = 0.0f;
    for (const Check& c : checks) {
        t.Step(static_cast<int>((c.time - now) / 0.25f + 0.5f), 0.25f);
        now = c.time;
        EXPECT_EQ(target->activeSelf(), c.active) << "at " << c.time << " s";
    }

    player->Stop();
    player->Play();
    t.Step(5, 0.25f);  // 1.25 s: inside the first clip
    ASSERT_TRUE(target->activeSelf());
    target->SetActive(false);  // code switches it off inside the clip: the track lets it be
    t.Step(2, 0.25f);
    EXPECT_FALSE(target->activeSelf());
}

TEST(TimelineTrackTest, KeysInterpolateLinearlyOrSmoothly) {
    const auto timeline = Timeline(R"({"duration": 4, "tracks": [
        {"name": "Linear", "type": "transform",
         "position": [{"time": 1, "value": [0, 0, 0]}, {"time": 3, "value": [4, 2, 0]}]},
        {"name": "Smooth", "type": "transform", "interpolation": "smooth",
         "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]},
                      {"time": 4, "value": [0, 90, 40]}]},
        {"name": "Lens", "type": "camera", "fieldOfView": [{"time": 0, "value": 40},
                                                           {"time": 4, "value": 60}]}]})");
    const auto& linear = timeline->tracks[0];
    const auto& smooth = timeline->tracks[1];
    struct Case {
        float time;
        engine::Vec3 linear;
        engine::Vec3 smooth;
    };
    // Smooth: passes through every key, eases out of the first and into the last (zero slope
    // there) and keeps the neighbours' slope across the middle key (22.5 deg/s in y, 10 in z,
    // which dips z below its first two keys before the climb).
    const Case cases[] = {
        {0.0f, {0, 0, 0}, {0, 0, 0}},   {1.0f, {0, 0, 0}, {0, 39.375f, -2.5f}},
        {2.0f, {2, 1, 0}, {0, 90, 0}},  {3.0f, {4, 2, 0}, {0, 95.625f, 22.5f}},
        {9.0f, {4, 2, 0}, {0, 90, 40}},
    };
    for (const Case& c : cases) {
        ExpectNear(linear.PositionAt(c.time), c.linear, 1e-4f);
        ExpectNear(smooth.RotationAt(c.time), c.smooth, 1e-3f);
    }
    EXPECT_FLOAT_EQ(timeline->tracks[2].FieldOfViewAt(1.0f), 45.0f);
}

TEST_F(TimelinePlayerTest, TransformAndCameraTracksDriveTheBoundObject) {
    Build(R"({"duration": 2, "tracks": [
        {"name": "Move", "type": "transform", "position": [{"time": 0, "value": [0, 1, 0]},
                                                           {"time": 2, "value": [4, 1, 0]}],
         "rotation": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]}]},
        {"name": "Lens", "type": "camera", "fieldOfView": [{"time": 0, "value": 40},
                                                           {"time": 2, "value": 60}]}]})");
    t.Step(2, 0.25f);
    ExpectNear(target->transform().localPosition(), {1, 1, 0}, 1e-4f);
    ExpectNear(target->transform().eulerAngles(), {0, 22.5f, 0}, 1e-3f);
    EXPECT_FLOAT_EQ(target->GetComponent<engine::Camera>()->fieldOfView, 45.0f);
}

// Scene files with a director on object 0 (the receiver when it carries a SignalRecorder),
// "Story/Title" and a camera (id 4).
struct BadDirector {
    const char* timeline;
    const char* extra;  // more fields of the player
    bool recorder;
    const char* error;  // after "scenes/S.json: /objects/0/components/0: "
};

class RefusedTimelineTest : public ::testing::TestWithParam<BadDirector> {};

TEST_P(RefusedTimelineTest, RefusesTheSceneWithFileAndJsonPath) {
    TestEngine t(1, Fixture("timeline"));
    t->components().Register<SignalRecorder>();
    t.LoadScene("Live", [](engine::Scene&) {});
    const BadDirector& bad = GetParam();
    const std::string text =
        std::string(R"({"objects": [{"id": 1, "name": "Director", "components": [
            {"type": "TimelinePlayer", "timeline": ")") +
        bad.timeline + R"(", "signalReceiver": 1)" + bad.extra + "}" +
        (bad.recorder ? R"(, {"type": "SignalRecorder"})" : "") + R"(]},
          {"id": 2, "name": "Story"}, {"id": 3, "name": "Title", "parent": 2},
          {"id": 4, "name": "Camera", "components": [{"type": "Camera"}]}]})";
    try {
        engine::SceneFile::LoadInto(t.scene(), "scenes/S.json", text,
                                    {t->resources(), t->components(), t->settings()});
        if (bad.error[0] != '\0') {
            FAIL() << bad.timeline << " loaded";
        }
    } catch (const engine::SceneLoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  std::string("scenes/S.json: /objects/0/components/0: ") + bad.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, RefusedTimelineTest,
    ::testing::Values(
        BadDirector{"timelines/Good", R"(, "bindings": [{"track": "Lens", "target": 4}])", true,
                    ""},
        BadDirector{"timelines/clip_backwards", "", true,
                    "timelines/clip_backwards.json: /tracks/0/clips/0/end: a clip must end "
                    "after it starts"},
        BadDirector{"timelines/keys_out_of_order", "", true,
                    "timelines/keys_out_of_order.json: /tracks/0/position/2/time: keys must "
                    "come in ascending time order"},
        BadDirector{"timelines/wrong_value", "", true,
                    "timelines/wrong_value.json: /tracks/0/rotation/0/value: expected an array "
                    "of 3 numbers"},
        BadDirector{"timelines/signal_past_end", "", true,
                    "timelines/signal_past_end.json: /signals/0/time: past the timeline's end "
                    "(4 s)"},
        BadDirector{"timelines/bad_json", "", true,
                    "timelines/bad_json.json:2:13: syntax error while parsing value - "
                    "unexpected ','; expected '[', '{', or a literal"},
        BadDirector{"timelines/Good", R"(, "bindings": [{"track": "Lens", "target": 4}])", false,
                    "timelines/Good.json: /signals/0/handler: no component on \"Director\" "
                    "declares \"OnMark\""},
        BadDirector{"timelines/Good", R"(, "bindings": [{"track": "Lense", "target": 4}])", true,
                    "bindings/0/track: timelines/Good.json has no track \"Lense\""},
        BadDirector{"timelines/Good", R"(, "bindings": [{"track": "Lens", "target": 2}])", true,
                    "timelines/Good.json: /tracks/1: camera track \"Lens\" is bound to "
                    "\"Story\", which has no Camera"},
        BadDirector{"timelines/Good", "", true,
                    "timelines/Good.json: /tracks/1: track \"Lens\" is bound to nothing (no "
                    "binding, no path)"}));

}  // namespace
}  // namespace nftest
