// The story scene's signal handlers, and skipping the story: only once it has played to the
// game scene in this run, then on any key; the real story scene and timeline are played.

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
        StorySignalEvents::ResetPlayedForTests();
        // A stand-in game scene: the real one is not what these tests look at.
        t->scenes().Register("GameScene", [](engine::Scene& s) { s.CreateObject("Game"); });
    }
    void TearDown() override { StorySignalEvents::ResetPlayedForTests(); }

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
    bool SkipHintShown() {
        GameObject* hint = t.scene().Find("Skip Hint");
        return hint != nullptr && hint->activeInHierarchy();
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
    EXPECT_FALSE(StorySignalEvents::CanSkip());
    story->OnEnterGameScene();
    t.Step();
    EXPECT_EQ(t.scene().name(), "GameScene");
    EXPECT_TRUE(StorySignalEvents::CanSkip());
}

TEST_F(StorySignalEventsTest, TheStorySkipsOnlyAfterItPlayedThroughOnce) {
    t->LoadSceneNow("StoryScene");
    t.Step(10);
    EXPECT_FALSE(SkipHintShown());
    TapSpace();
    EXPECT_EQ(t.scene().name(), "StoryScene") << "the first story cannot be skipped";

    t.Step(750);  // 15 s: the timeline's last signal opens the game
    EXPECT_EQ(t.scene().name(), "GameScene");

    t->LoadSceneNow("StoryScene");
    t.Step(5);
    EXPECT_TRUE(SkipHintShown());
    TapSpace();
    EXPECT_EQ(t.scene().name(), "GameScene");
}

}  // namespace
}  // namespace nftest
