// The game scene's pause menu: the Pause keys open and close it, it freezes the night, keys
// walk its buttons, the settings panel closes first, it never ends the shop's pause, and its
// own pause ends with it however the menu goes.

#include <gtest/gtest.h>

#include "platform/core/Trace.h"
#include "platform/input/InputTestSupport.h"
#include "support/TestEngine.h"
#include "ui/GameSceneCanvas.h"
#include "ui/PauseMenu.h"
#include "ui/UIShopPanel.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"

namespace nftest {
namespace {

using engine::KeyCode;

// Opens the pause menu by key or button in a freshly loaded GameScene, then checks the engine's
// pause, the highlighted button, the waves and the scene. The night's countdown is not asked of
// the wave manager: a trace sink, added in SetUp and removed in TearDown, keeps the last value
// posted, so it stands still when nothing is posted. `menu` points into the loaded scene, so a
// test that loads another must look it up again before using it.
class PauseMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t->LoadSceneNow("GameScene");
        menu = t.scene().FindObjectOfType<PauseMenu>();
        ASSERT_NE(menu, nullptr);
        // The tests click and compare by index: 0 resumes, 1 opens the settings, 2 goes back to
        // the start screen, 3 quits. A button added or moved shifts these numbers.
        ASSERT_EQ(menu->buttons.size(), 4u);
        sink = engine::Trace::AddSink([this](const engine::TraceRecord& r) {
            if (r.type == "post" && std::get<std::string>(r.fields[0].second) ==
                                        "NOTIFICATION_ON_WAVE_PREPARE_UPDATE") {
                // The message's name is read by position but its number by key; a post without
                // that key leaves the last countdown as it was.
                for (const auto& [key, value] : r.fields) {
                    if (key == "fParameter") {
                        countdown = static_cast<float>(std::get<double>(value));
                    }
                }
            }
        });
        t.Step(80);  // past the wave manager's first second: the night's countdown runs
        // The countdown starts at -1, so this also fails when no post has arrived.
        EXPECT_GT(countdown, 0.0f);
    }
    void TearDown() override { engine::Trace::RemoveSink(sink); }

    // Press and release each get a frame of their own, so the next Tap of the same key is a new
    // press. Every Tap therefore steps the engine twice, which matters wherever frames are
    // counted.
    void Tap(KeyCode key) {
        engine::Input::Of(*t).Feed(Key(key, true));
        t.Step();
        engine::Input::Of(*t).Feed(Key(key, false));
        t.Step();
    }
    // Index of the highlighted button, or -1 for none. A second highlight fails the test, and the
    // later index is returned.
    int Highlighted() const {
        int found = -1;
        for (std::size_t i = 0; i < menu->buttons.size(); ++i) {
            if (menu->buttons[i]->IsHighlighted()) {
                EXPECT_EQ(found, -1) << "one highlight at most";
                found = static_cast<int>(i);
            }
        }
        return found;
    }

    TestEngine t;
    PauseMenu* menu = nullptr;
    int sink = 0;
    float countdown = -1.0f;  // the night's preparation seconds, as last posted
};

TEST_F(PauseMenuTest, EscapeOpensTheMenuAndFreezesTheNightWhichPResumesWhereItStopped) {
    Tap(KeyCode::Escape);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(t->IsPausedFor(PauseMenu::kPauseReason));
    EXPECT_TRUE(menu->panel->activeSelf());
    EXPECT_FALSE(menu->pauseButton->activeSelf());
    EXPECT_EQ(Highlighted(), 0) << "RESUME";
    const float frozen = countdown;
    const float time = t->time().time;
    t.Step(120);
    EXPECT_FLOAT_EQ(countdown, frozen);
    EXPECT_FLOAT_EQ(t->time().time, time);

    Tap(KeyCode::P);
    EXPECT_FALSE(t->IsPaused());
    EXPECT_FALSE(menu->panel->activeSelf());
    EXPECT_TRUE(menu->pauseButton->activeSelf());
    EXPECT_EQ(Highlighted(), -1);
    // The posted value grows with time. Tap steps two frames, yet only one kDt is added: the frame
    // that takes the key press does not move the countdown, the one for the release does.
    EXPECT_FLOAT_EQ(countdown, frozen + TestEngine::kDt) << "one frame ran since the key";
}

TEST_F(PauseMenuTest, TheMenuNeverEndsTheShopsPauseOfTheWaves) {
    GameWorld::Instance()->uiCanvas->OnOpenShop(nullptr);
    Quorvel::WaveManager& waves = *GameWorld::Instance()->waveManager;
    ASSERT_EQ(waves.State(), wave_manager_pause);
    menu->pauseButton->GetComponent<engine::Button>()->Click();
    EXPECT_TRUE(menu->IsOpen());
    ASSERT_TRUE(menu->buttons[0]->Click());  // RESUME
    // Two separate pauses are in play: the engine's, which RESUME lifts, and the wave manager's
    // own state, which belongs to the shop. Ten running frames then give the waves time to show a
    // wrong resume.
    EXPECT_FALSE(t->IsPaused());
    t.Step(10);
    EXPECT_EQ(waves.State(), wave_manager_pause);
    EXPECT_TRUE(GameWorld::Instance()->uiCanvas->shopPanel->gameObject().activeSelf());
}

TEST_F(PauseMenuTest, KeysWalkTheButtonsTheSettingsPanelClosesFirstAndQuitQuits) {
    // A bare object beside the menu's panel takes the settings panel's place, so nothing but the
    // menu's own handling can show or hide it.
    engine::GameObject& settings = t.scene().CreateObject(
        "Settings", &menu->panel->transform().parent()->gameObject().transform());
    settings.SetActive(false);
    menu->settingsPanel = engine::Ref<engine::GameObject>(&settings);
    Tap(KeyCode::Escape);
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Highlighted(), 1) << "SETTINGS";
    Tap(KeyCode::Return);
    EXPECT_TRUE(settings.activeSelf());
    Tap(KeyCode::DownArrow);
    EXPECT_EQ(Highlighted(), 1) << "the keys are the settings panel's now";
    Tap(KeyCode::Escape);
    EXPECT_FALSE(settings.activeSelf());
    EXPECT_TRUE(menu->IsOpen());
    Tap(KeyCode::UpArrow);
    // From SETTINGS at 1 the first Up reaches 0, and the second wraps round to 3.
    Tap(KeyCode::UpArrow);
    EXPECT_EQ(Highlighted(), 3) << "QUIT, round from the top";
    EXPECT_FALSE(t->QuitRequested());
    Tap(KeyCode::Return);
    EXPECT_TRUE(t->QuitRequested());
}

// The menu's pause ends with the menu however it goes: switched off, its object hidden, or
// its scene replaced while it is open.
TEST_F(PauseMenuTest, SwitchedOffOrLeftWhileOpenTheMenuEndsItsPause) {
    struct Case {
        const char* name;
        void (*end)(TestEngine&, PauseMenu&);
    };
    const Case cases[] = {
        {"menu disabled", [](TestEngine&, PauseMenu& m) { m.SetEnabled(false); }},
        {"object hidden", [](TestEngine&, PauseMenu& m) { m.gameObject().SetActive(false); }},
        {"scene replaced", [](TestEngine& e, PauseMenu&) { e->LoadScene("StartScene2"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All the cases share one engine, so a reason left over from a failed case would spoil the
        // next.
        t->SetPauseReason(PauseMenu::kPauseReason, false);  // whatever the last case left
        t->LoadSceneNow("GameScene");
        menu = t.scene().FindObjectOfType<PauseMenu>();
        ASSERT_NE(menu, nullptr);
        t.Step();
        Tap(KeyCode::Escape);
        ASSERT_TRUE(t->IsPausedFor(PauseMenu::kPauseReason));
        c.end(t, *menu);
        // LoadScene takes effect during this step, unlike LoadSceneNow. After it `menu` may belong
        // to a scene that is gone, so the checks below ask only the engine.
        t.Step();
        EXPECT_FALSE(t->IsPausedFor(PauseMenu::kPauseReason));
        const float time = t->time().time;
        t.Step();
        EXPECT_GT(t->time().time, time) << "the game runs on";
    }
}

TEST_F(PauseMenuTest, BackToStartUnpausesAndLoadsTheStartScreen) {
    Tap(KeyCode::Escape);
    ASSERT_TRUE(menu->buttons[2]->Click());
    // The pause ends within the click itself, while the scene changes only with the next step.
    EXPECT_FALSE(t->IsPaused());
    t.Step();
    EXPECT_EQ(t.scene().name(), "StartScene2");
}

}  // namespace
}  // namespace nftest
