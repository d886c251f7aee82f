// The settings screen's shadows row: the keys that adjust a slider step it between Off, Low
// and High, Enter cycles round, and every step lands in the graphics section at once. What the
// rows and the message line show, read back: each slider's value, each action's keys while one
// is captured, refused or reset. Its language row: a step switches every text of the screen and
// the HUD at once.

#include <gtest/gtest.h>

#include "platform/input/InputTestSupport.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/TestEngine.h"
#include "ui/PauseMenu.h"
#include "ui/SettingsPanel.h"

namespace nftest {
namespace {

using engine::KeyCode;

class SettingsPanelTest : public ::testing::Test {
  protected:
    void SetUp() override { t->LoadSceneNow("GameScene"); }

    void Tap(KeyCode key) {
        engine::Input::Of(*t).Feed(Key(key, true));
        t.Step();
        engine::Input::Of(*t).Feed(Key(key, false));
        t.Step();
    }

    // Opens the settings screen from the pause menu.
    SettingsPanel& Open() {
        auto* menu = t.scene().FindObjectOfType<PauseMenu>();
        EXPECT_NE(menu, nullptr);
        t.Step(2);
        Tap(KeyCode::Escape);
        Tap(KeyCode::DownArrow);
        Tap(KeyCode::Return);  // SETTINGS
        EXPECT_TRUE(menu->settingsPanel->activeSelf());
        return *menu->settingsPanel->GetComponent<SettingsPanel>();
    }
    // The row (a child of the list) holding `part`.
    static engine::GameObject& RowOf(const SettingsPanel& panel, engine::Transform& part) {
        engine::Transform* row = &part;
        while (row->parent() != nullptr && row->parent() != &panel.list->transform()) {
            row = row->parent();
        }
        return row->gameObject();
    }
    static const std::string& Shown(engine::GameObject& row, const char* child) {
        for (engine::Transform* c : row.transform().children()) {
            if (c->gameObject().name == child) {
                return c->gameObject().GetComponentInChildren<engine::Label>(true)->text;
            }
        }
        ADD_FAILURE() << row.name << " has no " << child;
        static const std::string none;
        return none;
    }
    const std::string& KeysShown(const SettingsPanel& panel, const std::string& action) {
        for (engine::Transform* c : panel.list->transform().children()) {
            if (c->gameObject().name == "Key " + action) {
                return Shown(c->gameObject(), "Key");
            }
        }
        ADD_FAILURE() << "no row for " << action;
        static const std::string none;
        return none;
    }

    TestEngine t;
};

TEST_F(SettingsPanelTest, TheShadowsRowStepsAndCyclesTheQuality) {
    auto* menu = t.scene().FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->settingsPanel);
    t.Step(2);
    Tap(KeyCode::Escape);
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);  // SETTINGS
    ASSERT_TRUE(menu->settingsPanel->activeSelf());
    // Difficulty, master, effects, fullscreen, vsync, frame cap, UI scale, camera shake, then
    // shadows.
    for (int i = 0; i < 8; ++i) {
        Tap(KeyCode::DownArrow);
    }
    const engine::Settings& settings = engine::Settings::Of(*t);
    ASSERT_EQ(settings.current().graphics.shadows, "high");
    struct Step {
        KeyCode key;
        const char* shadows;
    };
    const Step steps[] = {
        {KeyCode::LeftArrow, "low"},  {KeyCode::LeftArrow, "off"}, {KeyCode::LeftArrow, "off"},
        {KeyCode::Return, "low"},     {KeyCode::Return, "high"},   {KeyCode::Return, "off"},
        {KeyCode::RightArrow, "low"},
    };
    for (const Step& step : steps) {
        Tap(step.key);
        EXPECT_EQ(settings.current().graphics.shadows, step.shadows);
    }
}

TEST_F(SettingsPanelTest, TheDifficultyRowComesFirstAndCyclesTheTable) {
    auto* menu = t.scene().FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    t.Step(2);
    Tap(KeyCode::Escape);
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);  // SETTINGS
    ASSERT_TRUE(menu->settingsPanel->activeSelf());
    const engine::Settings& settings = engine::Settings::Of(*t);
    ASSERT_EQ(settings.current().game.difficulty, "normal");
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::UpArrow);  // the first row
    struct Step {
        KeyCode key;
        const char* difficulty;
    };
    const Step steps[] = {
        {KeyCode::RightArrow, "hard"}, {KeyCode::RightArrow, "hard"}, {KeyCode::Return, "easy"},
        {KeyCode::Return, "normal"},   {KeyCode::LeftArrow, "easy"},
    };
    for (const Step& step : steps) {
        Tap(step.key);
        EXPECT_EQ(settings.current().game.difficulty, step.difficulty);
    }
}

TEST_F(SettingsPanelTest, EachSliderRowShowsTheValueTheSettingsHold) {
    engine::Settings& settings = engine::Settings::Of(*t);
    engine::UserSettings next = settings.current();
    next.audio.masterVolume = 0.5f;
    next.audio.effectsVolume = 0.25f;
    next.window.maxFps = 144;
    next.ui.scale = 1.25f;
    next.graphics.shadows = "low";
    next.controls.deadZone = 0.35f;
    settings.Set(next);
    SettingsPanel& panel = Open();
    struct Case {
        engine::Ref<engine::Slider> SettingsPanel::*slider;
        const char* shown;
    };
    const Case cases[] = {
        {&SettingsPanel::masterVolume, "50%"}, {&SettingsPanel::effectsVolume, "25%"},
        {&SettingsPanel::frameCap, "144"},     {&SettingsPanel::uiScale, "1.25\u00d7"},
        {&SettingsPanel::shadows, "Low"},      {&SettingsPanel::deadZone, "35%"},
        {&SettingsPanel::stickSize, "100%"},   {&SettingsPanel::stickOpacity, "100%"},
    };
    for (const Case& c : cases) {
        engine::Slider* slider = (panel.*c.slider).Get();
        ASSERT_NE(slider, nullptr) << c.shown;
        EXPECT_EQ(Shown(RowOf(panel, slider->transform()), "Value"), c.shown);
    }
}

TEST_F(SettingsPanelTest, KeyRowsAndTheMessageLineFollowACaptureARefusalAndAReset) {
    SettingsPanel& panel = Open();
    const std::string& message = panel.message->text;
    EXPECT_EQ(KeysShown(panel, "Jump"), "Space");
    EXPECT_EQ(KeysShown(panel, "Pause"), "Escape  /  P");

    panel.BeginCapture("Jump");
    EXPECT_EQ(KeysShown(panel, "Jump"), "press a key\u2026");
    EXPECT_EQ(message, "Press a key for Jump   (Esc cancels)");
    t.Step();
    Tap(KeyCode::Q);
    EXPECT_EQ(KeysShown(panel, "Jump"), "Q");
    EXPECT_EQ(message, "Jump: Q");

    panel.BeginCapture("Fire");
    t.Step();
    Tap(KeyCode::E);
    EXPECT_EQ(KeysShown(panel, "Fire"), "F");
    EXPECT_EQ(message, "E is already bound to Dodge");

    panel.OnBtnResetClicked();  // its button lies below the rows the panel shows
    EXPECT_EQ(KeysShown(panel, "Jump"), "Space");
    EXPECT_EQ(message, "Controls reset to their defaults");
}

TEST_F(SettingsPanelTest, TheLanguageRowSwitchesTheTextsAtOnce) {
    auto* menu = t.scene().FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    t.Step(2);
    Tap(KeyCode::Escape);
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);  // SETTINGS
    for (int i = 0; i < 9; ++i) {
        Tap(KeyCode::DownArrow);  // past the difficulty and shadows, to the language
    }
    const engine::Settings& settings = engine::Settings::Of(*t);
    ASSERT_EQ(settings.current().ui.language, "auto");
    const auto text = [this](const char* name) {
        return FindAny(t.scene(), name)->GetComponent<engine::Label>()->text;
    };
    ASSERT_EQ(text("Kills Caption"), "KILLS");
    Tap(KeyCode::RightArrow);
    EXPECT_EQ(settings.current().ui.language, "zh");
    EXPECT_EQ(text("Kills Caption"), "击杀") << "the HUD behind the screen";
    EXPECT_EQ(text("Back Text"), "返回");
    const engine::GameObject* row = FindAny(t.scene(), "Key MoveUp");
    ASSERT_NE(row, nullptr);
    for (const engine::Transform* child : row->transform().children()) {
        if (child->gameObject().name == "Label") {
            EXPECT_EQ(child->gameObject().GetComponent<engine::Label>()->text, "向上移动");
        }
    }
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(settings.current().ui.language, "en");
    EXPECT_EQ(text("Kills Caption"), "KILLS");
}

}  // namespace
}  // namespace nftest
