// The story scene's signal handlers, and its skip: the first time through it plays to its
// end whatever is pressed; once seen, a tap shows the hint and a second tap ends it, the game
// scene's signal firing once. The real story scene and timeline are played.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleBurst.h"
#include "support/TempDataHome.h"
#include "support/TestEngine.h"
#include "world/StorySignalEvents.h"

namespace nftest {
namespace {

using engine::GameObject;

class StorySignalEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A stand-in game scene: the real one is not what these tests look at.
        t->scenes().Register("GameScene", [this](engine::Scene& s) {
            s.CreateObject("Game");
            ++gameLoads;
        });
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
    int gameLoads = 0;  // game scenes loaded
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

TEST_F(StorySignalEventsTest, SeenOnceTheSecondTapSkipsToTheGameSignalOnce) {
    TempDataHome home("nightfall-story-skip-test");
    // The first time through nothing skips it, and the end is remembered.
    t->LoadSceneNow("StoryScene");
    t.Step(10);
    TapSpace();
    TapSpace();
    t.Step(576);  // 12 s at 50 frames a second, before the last signal
    ASSERT_EQ(t.scene().name(), "StoryScene") << "the first time nothing skips it";
    EXPECT_FALSE(FindAny(t.scene(), "Skip Hint")->activeSelf());
    t.Step(110);  // past 14 s: the timeline's last signal opens the game
    ASSERT_EQ(t.scene().name(), "GameScene");
    EXPECT_EQ(gameLoads, 1);
    ASSERT_TRUE(StorySignalEvents::Seen(StorySignalEvents::DefaultFile()));

    // Seen: a tap shows the hint, a second one plays the game signal, once.
    t->LoadSceneNow("StoryScene");
    t.Step(10);
    TapSpace();
    ASSERT_EQ(t.scene().name(), "StoryScene");
    const engine::GameObject* hint = FindAny(t.scene(), "Skip Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->activeSelf());
    t.Step(5);
    TapSpace();
    t.Step(3);
    EXPECT_EQ(t.scene().name(), "GameScene") << "skipped at about 0.4 s";
    EXPECT_EQ(gameLoads, 2) << "the game scene's signal fired once";
    t.Step(60);
    EXPECT_EQ(gameLoads, 2);
}

TEST(StoryRecordTest, AMissingOrBrokenRecordIsNotSeen) {
    TempDataHome home("nightfall-story-record-test");
    const std::filesystem::path file = StorySignalEvents::DefaultFile();
    EXPECT_FALSE(StorySignalEvents::Seen(file));
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "{\"seen\": ";
    engine::LogCapture log;
    EXPECT_FALSE(StorySignalEvents::Seen(file));
    EXPECT_EQ(log.errors.size(), 1u);
    ASSERT_TRUE(StorySignalEvents::MarkSeen(file));
    EXPECT_TRUE(StorySignalEvents::Seen(file));
}

}  // namespace
}  // namespace nftest
