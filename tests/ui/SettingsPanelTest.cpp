// The settings screen's shadows row: the keys that adjust a slider step it between Off, Low
// and High, Enter cycles round, and every step lands in the graphics section at once.

#include <gtest/gtest.h>

#include "platform/input/InputTestSupport.h"
#include "platform/settings/Settings.h"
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

}  // namespace
}  // namespace nftest
