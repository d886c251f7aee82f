// The settings screen's rows of choices: the keys that adjust a slider step the shadows between
// Off, Low and High and the difficulty through its table, Enter cycles round, and every step
// lands in the settings at once. The rows follow the descriptions' order under their headers,
// a game setting among the engine's. What the rows and the message line show, read back: each
// slider's value, each action's keys while one is captured, refused or reset. Its language
// row: a step switches every text of the screen and the HUD at once.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/InputTestSupport.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/TestEngine.h"
#include "ui/PauseMenu.h"
#include "ui/SettingsPanel.h"
#include "waves/WaveDifficulty.h"

namespace nftest {
namespace {

using engine::KeyCode;

// Works the settings screen with the keyboard: Open reaches it through the pause menu, FocusOn
// walks down to a row, and Tap changes it. The tests then compare the values held in the engine's
// settings with the labels on the rows. Rows are found by object name, either the setting's
// "section.key" or "Key " and the action. Open has to come before FocusOn, because until the panel
// is up the arrow keys do not move its focus.
class SettingsPanelTest : public ::testing::Test {
  protected:
    void SetUp() override { t->LoadSceneNow("GameScene"); }

    // Press and release fall in separate frames, so that tapping the same key again counts as a
    // new press, as the steps of a row and the walk down the list need.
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
        // The pause menu opens with RESUME highlighted, so one step down is SETTINGS.
        Tap(KeyCode::DownArrow);
        Tap(KeyCode::Return);  // SETTINGS
        EXPECT_TRUE(menu->settingsPanel->activeSelf());
        return *menu->settingsPanel->GetComponent<SettingsPanel>();
    }
    // Moves the focus down to the row of `setting` ("graphics.shadows"); false when it runs
    // round the list without meeting it.
    bool FocusOn(const SettingsPanel& panel, const std::string& setting) {
        // The focus wraps round the list, so the bound is what ends a search for a name that is
        // not there. It must stay at least as large as the number of rows, or settings near the
        // end could not be reached.
        for (int i = 0; i < 40 && panel.focusedSetting() != setting; ++i) {
            Tap(KeyCode::DownArrow);
        }
        return panel.focusedSetting() == setting;
    }
    // Returns the label's own string, not a copy, so a caller that keeps the reference sees later
    // changes, and must not use it once the label is gone.
    static const std::string& Shown(engine::GameObject& row, const char* child) {
        for (engine::Transform* c : row.transform().children()) {
            if (c->gameObject().name == child) {
                return c->gameObject().GetComponentInChildren<engine::Label>(true)->text;
            }
        }
        ADD_FAILURE() << row.name << " has no " << child;
        // ADD_FAILURE does not leave the function, so a string is still needed to return; it is
        // static because the reference outlives the call.
        static const std::string none;
        return none;
    }
    // The action's row and the part of it that shows the keys have similar names: for Jump, the
    // row "Key Jump" has a child named "Key".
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

TEST_F(SettingsPanelTest, TheRowsFollowTheDescriptionsOrderUnderTheirHeaders) {
    SettingsPanel& panel = Open();
    std::vector<std::string> shown;  // but the templates, the scroll bar and the key rows
    for (engine::Transform* child : panel.list->transform().children()) {
        const std::string& name = child->gameObject().name;
        // The trailing space in "Key " matters: it drops "Key Jump" and its like, and "Header
        // keys" stays because it starts with another word.
        if (!name.ends_with(" Row") && name != "Scroll Bar" && !name.starts_with("Key ")) {
            shown.push_back(name);
        }
    }
    // Order counts here, as vectors are compared element by element. Headers follow a setting's
    // group and not its section: window, ui and graphics settings all stand under the display
    // header.
    const std::vector<std::string> expected = {
        "Header settings.game",
        "game.difficulty",
        "Header settings.audio",
        "audio.masterVolume",
        "audio.effectsVolume",
        "Header settings.display",
        "window.fullscreen",
        "window.vsync",
        "window.maxFps",
        "ui.scale",
        "ui.cameraShake",
        "ui.damageFlash",
        "graphics.shadows",
        "ui.language",
        "Header settings.controls",
        "controls.stickSize",
        "controls.stickOpacity",
        "controls.deadZone",
        "Header keys",
        "Reset",
    };
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(panel.focusedSetting(), "game.difficulty") << "the first row has the focus";
}

TEST_F(SettingsPanelTest, ARowOfChoicesStepsAndCyclesItsChoices) {
    const engine::Settings& settings = engine::Settings::Of(*t);
    // Both readers ask for current() on each call, so every step below is compared with the
    // settings as they are after that key.
    const auto shadows = [&] {
        return std::string(engine::ShadowQualityName(settings.current().graphics.shadows));
    };
    const auto difficulty = [&] {
        return std::string(WaveDifficulty::Chosen(settings.current()).name);
    };
    struct Step {
        KeyCode key;
        const char* value;
    };
    struct Case {
        const char* setting;
        std::function<std::string()> value;
        std::vector<Step> steps;
    };
    // The arrows stop at either end while Enter wraps round. Difficulty starts at normal: Right
    // gives hard, Right again stays there, and Enter goes on to easy. Shadows start at high, so
    // Left passes low to off and holds, and Enter then climbs to high before it wraps to off.
    const Case cases[] = {
        {"game.difficulty",
         difficulty,
         {{KeyCode::RightArrow, "hard"},
          {KeyCode::RightArrow, "hard"},
          {KeyCode::Return, "easy"},
          {KeyCode::Return, "normal"},
          {KeyCode::LeftArrow, "easy"}}},
        {"graphics.shadows",
         shadows,
         {{KeyCode::LeftArrow, "low"},
          {KeyCode::LeftArrow, "off"},
          {KeyCode::LeftArrow, "off"},
          {KeyCode::Return, "low"},
          {KeyCode::Return, "high"},
          {KeyCode::Return, "off"},
          {KeyCode::RightArrow, "low"}}},
    };
    const SettingsPanel& panel = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        ASSERT_TRUE(FocusOn(panel, c.setting));
        for (const Step& step : c.steps) {
            Tap(step.key);
            // Read straight after the key, with no closing or confirming between, since a step
            // must reach the settings at once.
            EXPECT_EQ(c.value(), step.value);
        }
    }
}

TEST_F(SettingsPanelTest, EachSliderRowShowsTheValueTheSettingsHold) {
    engine::Settings& settings = engine::Settings::Of(*t);
    engine::UserSettings next = settings.current();
    next.audio.masterVolume = 0.5f;
    next.audio.effectsVolume = 0.25f;
    next.window.maxFps = 144;
    next.ui.scale = 1.25f;
    next.graphics.shadows = engine::ShadowQuality::Low;
    next.controls.deadZone = 0.35f;
    // A game setting is not a member of the engine's structure like those above; it is addressed
    // by section and key.
    next.SetGameValue("ui", "damageFlash", 0.4f);
    // The changed copy goes in as a whole before the screen is opened, so this test covers what
    // the rows show on opening, not how they follow a later change.
    settings.Set(next);
    Open();
    struct Case {
        const char* row;
        const char* shown;
    };
    // The same kind of number is shown in different ways: a volume of 0.5 as "50%", a scale of
    // 1.25 as a factor, the frame limit as it is. The stick rows, the difficulty and the language
    // were not set above and show their defaults.
    const Case cases[] = {
        {"audio.masterVolume", "50%"},  {"audio.effectsVolume", "25%"},
        {"window.maxFps", "144"},       {"ui.scale", "1.25\u00d7"},
        {"graphics.shadows", "Low"},    {"controls.deadZone", "35%"},
        {"controls.stickSize", "100%"}, {"controls.stickOpacity", "100%"},
        {"game.difficulty", "Normal"},  {"ui.damageFlash", "40%"},
        {"ui.language", "English"},
    };
    for (const Case& c : cases) {
        engine::GameObject* row = FindAny(t.scene(), c.row);
        ASSERT_NE(row, nullptr) << c.row;
        EXPECT_EQ(Shown(*row, "Value"), c.shown) << c.row;
    }
}

TEST_F(SettingsPanelTest, KeyRowsAndTheMessageLineFollowACaptureARefusalAndAReset) {
    SettingsPanel& panel = Open();
    // A reference to the label's text, so each check below reads the message as it stands at that
    // moment.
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
    // E belongs to Dodge, so the capture is refused: Fire keeps F, and the message names the
    // action that holds the key.
    EXPECT_EQ(KeysShown(panel, "Fire"), "F");
    EXPECT_EQ(message, "E is already bound to Dodge");

    panel.OnBtnResetClicked();  // its button lies below the rows the panel shows
    // Jump was changed to Q above, so Space can only have come back through the reset.
    EXPECT_EQ(KeysShown(panel, "Jump"), "Space");
    EXPECT_EQ(message, "Controls reset to their defaults");
}

TEST_F(SettingsPanelTest, TheLanguageRowSwitchesTheTextsAtOnce) {
    ASSERT_TRUE(FocusOn(Open(), "ui.language"));
    const engine::Settings& settings = engine::Settings::Of(*t);
    ASSERT_EQ(settings.current().ui.language, "auto");
    // Looks the label up by name and returns a copy of its text, so every call reads the screen
    // afresh.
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
    // The row began at "auto", but stepping back from "zh" lands on "en": the arrows move between
    // the languages themselves and do not return to "auto".
    Tap(KeyCode::LeftArrow);
    EXPECT_EQ(settings.current().ui.language, "en");
    EXPECT_EQ(text("Kills Caption"), "KILLS");
}

}  // namespace
}  // namespace nftest
