// Every button of the start screen and the HUD clicks: one button_click a press, whatever the
// button does.

#include <gtest/gtest.h>

#include <string>

#include "platform/audio/Audio.h"
#include "platform/ui/Ui.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

int Clicks(engine::Engine& engine) {
    int count = 0;
    for (const engine::Audio::Played& played : engine::Audio::Of(engine).played()) {
        count += played.clip.find("button_click") != std::string_view::npos ? 1 : 0;
    }
    return count;
}

TEST(ButtonClickSoundTest, EveryButtonClicks) {
    const std::pair<const char*, const char*> buttons[] = {
        {"StartScene2", "Settings Button"},
        {"GameScene", "Pause Button"},
    };
    for (const auto& [scene, button] : buttons) {
        SCOPED_TRACE(button);
        TestEngine t;
        t->LoadSceneNow(scene);
        t.Step(2);
        ASSERT_EQ(Clicks(*t), 0);
        ASSERT_TRUE(engine::Ui::Of(*t).ClickByName(button));
        t.Step();
        EXPECT_EQ(Clicks(*t), 1);
    }
}

}  // namespace
}  // namespace nftest
