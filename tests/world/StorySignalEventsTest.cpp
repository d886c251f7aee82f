// The story scene's signal handlers, and the story playing through every time: a key never
// skips it; the real story scene and timeline are played.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleBurst.h"
#include "support/TestEngine.h"
#include "world/StorySignalEvents.h"

namespace nftest {
namespace {

using engine::GameObject;

class StorySignalEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A stand-in game scene: the real one is not what these tests look at.
        t->scenes().Register("GameScene", [](engine::Scene& s) { s.CreateObject("Game"); });
    }

    // Space goes down for a frame and up in the next.
    void TapSpace() {
        engine::InputEvent key;
        key.type = engine::InputEventType::KeyDown;
        key.code = static_cast<std::int32_t>(engine::KeyCode::Space);
        engine::Input::Of(*t).Feed(key);
        t.Step();
        key.type = engine::InputEventType::KeyUp;
        engine::Input::Of(*t).Feed(key);
        t.Step();
    }

    TestEngine t;
};

TEST_F(StorySignalEventsTest, HandlersSwitchShotsFlashTheMuzzleAndOpenTheGame) {
    StorySignalEvents* story = nullptr;
    GameObject* captions = nullptr;
    GameObject* shot = nullptr;
    engine::ParticleBurst* flash = nullptr;
    t.LoadScene("Story", [&](engine::Scene& s) {
        captions = &s.CreateObject("Captions");
        shot = &s.CreateObject("Shot 1");
        shot->SetActive(false);
        flash = &s.CreateObject("Flash").AddComponent<engine::ParticleBurst>();
        flash->playOnEnable = false;
        story = &s.CreateObject("Director").AddComponent<StorySignalEvents>();
        story->timelineCaptions = captions;
        story->timelineShoot1 = shot;
        story->muzzleFlash = flash;
    });
    story->OnStoryCaptionsEnd();
    EXPECT_FALSE(captions->activeSelf());
    EXPECT_TRUE(shot->activeSelf());
    story->OnSoldierPistolMuzzleFlash();
    EXPECT_EQ(flash->playCount(), 1);
    story->OnEnterGameScene();
    t.Step();
    EXPECT_EQ(t.scene().name(), "GameScene");
}

TEST_F(StorySignalEventsTest, TheStoryPlaysThroughEveryTimeWhateverIsPressed) {
    for (int play = 1; play <= 2; ++play) {
        t->LoadSceneNow("StoryScene");
        t.Step(10);
        TapSpace();
        t.Step(580);  // 12 s at 50 frames a second, before the last signal
        EXPECT_EQ(t.scene().name(), "StoryScene") << "play " << play << ": nothing skips it";
        t.Step(110);  // past 14 s: the timeline's last signal opens the game
        EXPECT_EQ(t.scene().name(), "GameScene") << "play " << play;
    }
}

}  // namespace
}  // namespace nftest
