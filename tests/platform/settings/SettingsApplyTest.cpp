// Settings taking effect: volumes on playing voices, the UI scale on canvases, and key
// bindings (a conflicting one refused, at once and when read from the file); every change is
// in the settings file at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputTestSupport.h"
#include "platform/render/Screen.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "support/TempDataHome.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::KeyCode;

// Changes user settings on a running engine and checks what the audio, canvas and input systems
// then report. Values enter through Set, Rebind, ResetBindings or Use, which takes a whole loaded
// set. Canvas scale and key bindings show the change at once, while playing voices need another
// Step. Tests that call Set first copy current() and edit the copy, so settings they do not name
// keep their values.
class SettingsApplyTest : public ::testing::Test {
  protected:
    engine::Settings& settings() { return engine::Settings::Of(*t); }
    engine::Input& input() { return engine::Input::Of(*t); }

    TestEngine t;
};

TEST_F(SettingsApplyTest, VolumesReachPlayingVoicesByCategory) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->path = "sounds/loop";
    clip->frequency = 1000;
    // The samples are silent; only the gains matter here, and looping keeps both voices playing
    // through the steps.
    clip->samples.assign(1000, 0);
    engine::AudioSource* effect = nullptr;
    engine::AudioSource* music = nullptr;
    t.LoadScene("Sounds", [&](engine::Scene& s) {
        // The effect source is made before the music one, and the checks on voices[0] and
        // voices[1] rely on that order.
        for (auto* source : {&effect, &music}) {
            *source = &s.CreateObject("Speaker").AddComponent<engine::AudioSource>();
            (*source)->clip = clip;
            (*source)->loop = true;
            (*source)->volume = 0.8f;
        }
        // Only this source gets a category; the other keeps the default one, which follows
        // effectsVolume.
        music->category = engine::AudioCategory::Music;
    });
    // Starts the voices at the old volumes, so the change below has to reach voices that already
    // play.
    t.Step();
    engine::UserSettings next = settings().current();
    next.audio.masterVolume = 0.5f;
    next.audio.effectsVolume = 0.25f;
    settings().Set(next);
    t.Step();  // voices follow at the next audio update
    const engine::NullAudioDevice& device = *engine::Audio::Of(*t).nullDevice();
    EXPECT_FLOAT_EQ(device.listenerGain(), 0.5f) << "the master volume scales everything";
    const auto voices = device.voices();
    ASSERT_EQ(voices.size(), 2u);
    // The effect's gain is 0.8 * 0.25 = 0.2, without the master's 0.5. That sits in the listener
    // gain, and having it in both places would apply it twice.
    EXPECT_FLOAT_EQ(voices[0].voice.gain, 0.8f * 0.25f) << "effects";
    EXPECT_FLOAT_EQ(voices[1].voice.gain, 0.8f) << "music follows the master volume only";
}

TEST_F(SettingsApplyTest, TheUiScaleMultipliesTheCanvasScaleFactorAsFarAsTheLayoutFits) {
    engine::Canvas* canvas = nullptr;
    t.LoadScene("Hud", [&](engine::Scene& s) {
        canvas = &s.CreateObject("Canvas").AddComponent<engine::Canvas>();
    });
    engine::Screen& screen = engine::Screen::Of(*t);
    screen.SetWindowSize(1600, 1200, false);
    // Read after the window size is set, because the factor depends on it and the comparison below
    // must differ in the UI scale alone.
    const float before = canvas->ScaleFactor();
    settings().SetDefaultUiScale(1.25f);
    settings().Apply();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), before * 1.25f) << "unset, the display decides";

    struct Case {
        int width;
        int height;
        float scale;
        float shortSide;  // canvas units across the shorter side
    };
    // The scale is capped so that the shorter side keeps at least 600 canvas units. At 1280x720 a
    // scale of 1.25 would leave 720 / 1.25 = 576, so it stops at 720 / 600 = 1.2; 1.1 leaves about
    // 654.5 and is used as it is.
    const Case cases[] = {
        {1600, 1200, 2.0f, 600.0f},  // as large as fits, not twice
        {1280, 720, 1.25f, 600.0f},  // 720 units at 1; 1.2 is the most that fits
        {1280, 720, 1.1f, 720.0f / 1.1f}, {1280, 720, 0.75f, 960.0f},  // smaller is always honoured
        {540, 1170, 2.0f, 600.0f},  // a phone: 653 units at 1, a little more fits
    };
    for (const Case& c : cases) {
        screen.SetWindowSize(c.width, c.height, false);
        engine::UserSettings next = settings().current();
        next.ui.scale = c.scale;
        settings().Set(next);
        const engine::Vec2 size = canvas->Size();
        EXPECT_NEAR(std::min(size.x, size.y), c.shortSide, 0.5f)
            << c.width << "x" << c.height << " at " << c.scale;
    }
}

TEST_F(SettingsApplyTest, RebindingMovesAnActionAndRefusesAKeyAnotherActionHolds) {
    EXPECT_EQ(input().ActionKeys("Pause"), (std::vector<KeyCode>{KeyCode::Escape, KeyCode::P}));
    // Rebind replaces the action's keys instead of adding one, which is why Space no longer
    // triggers Jump below.
    ASSERT_TRUE(settings().Rebind("Jump", KeyCode::Q));
    input().Feed(Key(KeyCode::Q, true));
    t.Step();
    EXPECT_TRUE(input().GetActionDown("Jump"));
    // Q is released before Space is pressed, otherwise Jump would still be held by Q and the check
    // would say nothing about Space.
    input().Feed(Key(KeyCode::Q, false));
    input().Feed(Key(KeyCode::Space, true));
    t.Step();
    EXPECT_FALSE(input().GetAction("Jump")) << "Q alone now";
    // The settings hold only the action that was rebound, with its key by name; actions on their
    // default keys are not listed.
    ASSERT_EQ(settings().current().controls.keys.size(), 1u);
    EXPECT_EQ(settings().current().controls.keys[0], (engine::ActionBinding{"Jump", {"Q"}}));

    std::string conflict;
    // E belongs to Dodge, so Rebind returns false, writes the holder's name to conflict and leaves
    // Fire on F.
    EXPECT_FALSE(settings().Rebind("Fire", KeyCode::E, &conflict));
    EXPECT_EQ(conflict, "Dodge");
    EXPECT_EQ(input().ActionKeys("Fire"), std::vector<KeyCode>{KeyCode::F}) << "unchanged";

    settings().ResetBindings();
    EXPECT_EQ(input().ActionKeys("Jump"), std::vector<KeyCode>{KeyCode::Space});
}

// Each change is in the file as soon as it is made, not only at exit, so a crash keeps it.
TEST_F(SettingsApplyTest, EveryChangeIsInTheFileAtOnce) {
    const TempDataHome home("nightfall-settings-saved");
    const std::filesystem::path file = home.folder / "settings.json";
    settings().SetFile(file);
    // Read back with the sections the game registered, as the game reads it at start.
    const auto saved = [&] {
        engine::UserSettings registered;
        registered.gameSections = settings().current().gameSections;
        return engine::UserSettings::Load(file, registered);
    };

    engine::UserSettings next = settings().current();
    next.audio.masterVolume = 0.5f;
    settings().Set(next);
    EXPECT_FLOAT_EQ(saved().audio.masterVolume, 0.5f);

    ASSERT_TRUE(settings().Rebind("Jump", KeyCode::Q));
    EXPECT_EQ(saved().controls.keys, (std::vector<engine::ActionBinding>{{"Jump", {"Q"}}}));
    EXPECT_FALSE(settings().Rebind("Fire", KeyCode::E)) << "Dodge holds E";
    EXPECT_EQ(saved().controls.keys.size(), 1u);

    settings().ResetBindings();
    EXPECT_TRUE(saved().controls.keys.empty());
    EXPECT_FLOAT_EQ(saved().audio.masterVolume, 0.5f);
    EXPECT_EQ(saved(), settings().current());
}

TEST_F(SettingsApplyTest, AConflictingBindingFromTheFileKeepsTheDefaultWithOneLine) {
    engine::UserSettings loaded;
    // Fire takes E, which Dodge keeps; Jump moves to Space's neighbour freely.
    loaded.controls.keys = {{"Fire", {"E"}}, {"Jump", {"J"}}};
    engine::LogCapture log;
    // Conflicts are settled per action: Fire falls back to F with the one error line, and Jump
    // still gets J from the same set.
    settings().Use(loaded);
    EXPECT_EQ(input().ActionKeys("Fire"), std::vector<KeyCode>{KeyCode::F});
    EXPECT_EQ(input().ActionKeys("Jump"), std::vector<KeyCode>{KeyCode::J});
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("controls.keys.Fire"), std::string::npos) << log.errors[0];
}

}  // namespace
}  // namespace nftest
