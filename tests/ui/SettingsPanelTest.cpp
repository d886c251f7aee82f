// The settings screen's shadows row: the keys that adjust a slider step it between Off, Low
// and High, Enter cycles round, and every step lands in the graphics section at once. Its
// language row: a step switches every text of the screen and the HUD at once.

#include <gtest/gtest.h>

#include "platform/input/InputTestSupport.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Label.h"
#include "support/TestEngine.h"
#include "ui/PauseMenu.h"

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
    // Master, effects, fullscreen, vsync, frame cap, UI scale, camera shake, then shadows.
    for (int i = 0; i < 7; ++i) {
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

TEST_F(SettingsPanelTest, TheLanguageRowSwitchesTheTextsAtOnce) {
    auto* menu = t.scene().FindObjectOfType<PauseMenu>();
    ASSERT_NE(menu, nullptr);
    t.Step(2);
    Tap(KeyCode::Escape);
    Tap(KeyCode::DownArrow);
    Tap(KeyCode::Return);  // SETTINGS
    for (int i = 0; i < 8; ++i) {
        Tap(KeyCode::DownArrow);  // past shadows, to the language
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
