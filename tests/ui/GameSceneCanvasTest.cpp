// The HUD: its counters and bullets label, the wave banner with its sounds across a real
// preparation, the notifications it answers (once, also after a disable and re-enable), and
// the buttons bound to its handlers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudRig.h"
#include "enemies/EnemyInfo.h"
#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"

namespace nftest {
namespace {

using Quorvel::MessageCenter;
using Quorvel::MessageObject;

// Drives the HUD through the objects HudRig builds and reads back labels, panels and played
// sounds. Counters and the bullets label are polled, so those tests step a frame after each
// change. Notifications posted through MessageCenter take effect during the call, so their results
// are checked without a step. One test lets the real wave manager run a whole preparation; others
// post its messages by hand for exact values.
constexpr float kFrame = 1.0f / 60.0f;

void PostBegin(int wave) {
    MessageObject data;
    data.nParameter = wave;
    MessageCenter::PostMessageWithData(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_BEGIN, data);
}

// Takes the time elapsed, not the time left; the banner's countdown follows from total minus
// elapsed.
void PostUpdate(float elapsed, float total) {
    MessageObject data;
    data.fParameter = elapsed;
    data.fParameter2 = total;
    MessageCenter::PostMessageWithData(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_UPDATE, data);
}

class GameSceneCanvasTest : public ::testing::Test {
  protected:
    // Each test gets its own rig but must call Load itself, so that it can change the scene while
    // it is being built.
    HudRig h;
};

TEST_F(GameSceneCanvasTest, CountersShowKillsChipsAndBlood) {
    h.Load([](HudRig& r, engine::Scene& s) {
        auto& zombie = s.CreateObject("Zombie");
        zombie.AddComponent<EnemyInfo>().enemyType = enemy_type_zombie_weak;
        // A total other than 100 shows that the bar is a share of this total: after 20 damage, 60
        // of 80 is 0.75, where a fixed 100 would give another value.
        r.rig.blood->totolBlood = 80;
    });
    h.t.Step();
    EXPECT_EQ(h.killsLabel->text, "0");
    EXPECT_EQ(h.chips->text, "0");
    EXPECT_FLOAT_EQ(h.blood->GetFillAmount(), 1.0f);

    h.kills->KillEnemy(*h.t.scene().Find("Zombie"));
    h.AddChips(12);
    h.rig.blood->OnDamage(20);
    h.t.Step();
    EXPECT_EQ(h.killsLabel->text, "1");
    EXPECT_EQ(h.chips->text, "12");
    EXPECT_FLOAT_EQ(h.blood->GetFillAmount(), 0.75f);
}

TEST_F(GameSceneCanvasTest, BulletsLabelFollowsTheCurrentGun) {
    h.Load();
    h.t.Step(1, kFrame);
    EXPECT_EQ(h.bullets->text, "30/30") << "the character starts with the rifle";

    h.rig.character->SetWeapon(weapon_type_pistol);
    h.t.Step(1, kFrame);
    EXPECT_EQ(h.bullets->text, "infinity");

    h.rig.character->SetWeapon(weapon_type_rifle);
    for (int shot = 0; shot < 5; ++shot) {
        // Taking bullets straight from the clip skips the gun's wait between shots, so five go in
        // one frame. The next test fires through the rifle itself and has to wait.
        h.rig.rifle->weaponClip.Shoot();
    }
    h.t.Step(1, kFrame);
    EXPECT_EQ(h.bullets->text, "25/30");

    for (int shot = 0; shot < 25; ++shot) {
        h.rig.rifle->weaponClip.Shoot();
    }
    h.t.Step(1, kFrame);
    EXPECT_EQ(h.bullets->text, "loading...");
    // One frame has already run since the clip emptied, so this reaches 111 of the 120 frames and
    // the text must still hold. The 20 after it pass the end with room to spare.
    h.t.Step(110, kFrame);  // reloading takes 2 s
    EXPECT_EQ(h.bullets->text, "loading...");
    h.t.Step(20, kFrame);
    EXPECT_EQ(h.bullets->text, "30/30");
}

TEST_F(GameSceneCanvasTest, BulletsLabelCountsDownWithEachShotOfTheRifle) {
    h.Load();
    h.t.Step(1, kFrame);
    ASSERT_EQ(h.bullets->text, "30/30");
    for (const char* shown : {"29/30", "28/30"}) {
        h.rig.rifle->Shoot();
        h.t.Step(1, kFrame);
        EXPECT_EQ(h.bullets->text, shown);
        h.t.Step(10, kFrame);  // the rifle is ready again after 0.1 s
    }
    EXPECT_EQ(h.rig.rifle->weaponClip.LeftBullet(), 28);
}

TEST_F(GameSceneCanvasTest, WithoutAGunTheBulletsLabelKeepsItsText) {
    h.Load([](HudRig& r, engine::Scene&) {
        // Emptied during the build, so the character never has a gun to show. The preset text
        // differs from a full clip's "30/30", so any rewrite of the label would be noticed.
        r.rig.character->allWeapons.clear();
        r.bullets->text = "7/30";
    });
    h.AddChips(3);
    h.t.Step(3);
    EXPECT_EQ(h.bullets->text, "7/30");
    EXPECT_EQ(h.chips->text, "3") << "the other displays still update";
}

// The wave manager's first night at 60 frames a second: the banner's texts in order with the
// frame each appeared (counted from the preparation's first frame), the sounds likewise.
TEST_F(GameSceneCanvasTest, BannerAndSoundsAcrossAPreparation) {
    h.Load();
    struct Shown {
        std::string text;
        int frame;
    };
    std::vector<Shown> texts;
    int begin = -1;
    int hidden = -1;
    engine::Audio& audio = engine::Audio::Of(*h.t);
    // Ten seconds is the limit; the loop normally ends once the banner hides, about 7 s after the
    // preparation begins.
    for (int i = 0; i < 60 * 10 && hidden < 0; ++i) {
        h.t.Step(1, kFrame);
        // The counter has already moved past the frame just run, so one is taken off to match the
        // frame numbers recorded with the sounds.
        const int frame = h.t->time().frameCount - 1;
        if (begin < 0 && h.waveInfo->activeSelf()) {
            begin = frame;
        }
        // Only a change of text is recorded, so each entry holds the first frame of its text, and
        // a text that flickered back would add an extra entry.
        if (begin >= 0 && (texts.empty() || texts.back().text != h.banner->text)) {
            texts.push_back({h.banner->text, frame - begin});
        }
        if (begin >= 0 && !h.waveInfo->activeSelf()) {
            hidden = frame - begin;
        }
    }
    ASSERT_GE(begin, 0) << "the preparation began";
    // Stops the test here if the count is wrong, since texts[4] and the two arrays below are
    // indexed on the strength of it.
    ASSERT_EQ(texts.size(), 5u);
    const char* expected[] = {"WAVE 1", "3", "2", "1", "GO"};
    const int at[] = {0, 180, 240, 300, 360};  // elapsed 3, 4, 5 s; the end after 6 s
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // The 6 s preparation keeps "WAVE 1" until 3 s remain: 3 s elapsed at 60 frames a second
        // is frame 180, then one number every 60 frames. One frame of tolerance allows for
        // rounding in the summed frame times.
        EXPECT_EQ(texts[k].text, expected[k]);
        EXPECT_NEAR(texts[k].frame, at[k], 1) << expected[k];
    }
    EXPECT_NEAR(hidden, texts[4].frame + 60, 1) << "hidden 1 s after GO";

    auto playedAt = [&](const char* part) {
        std::vector<int> frames;
        for (const engine::Audio::Played& p : audio.played()) {
            if (p.clip.find(part) != std::string_view::npos) {
                frames.push_back(p.frame - begin);
            }
        }
        return frames;
    };
    EXPECT_EQ(playedAt("wave_begin"), std::vector<int>{0});
    const std::vector<int> countdown = playedAt("wave_countdown");
    // One sound covers the whole countdown: it plays with the "3" and not again for "2" or "1".
    ASSERT_EQ(countdown.size(), 1u);
    EXPECT_NEAR(countdown[0], 180, 1);
    EXPECT_EQ(playedAt("wave_go"), std::vector<int>{texts[4].frame});
}

TEST_F(GameSceneCanvasTest, CountdownShowsOnlyTheLastThreeSeconds) {
    h.Load();
    PostBegin(2);
    EXPECT_TRUE(h.waveInfo->activeSelf());
    EXPECT_EQ(h.banner->text, "WAVE 2");
    struct Case {
        float remaining;
        const char* shown;
    };
    // Seconds left are rounded up: 2.4 shows "3" and 0.3 shows "1", while 4.2 is still too early
    // and leaves the wave's name standing.
    for (const Case& c : {Case{4.2f, "WAVE 2"}, Case{2.4f, "3"}, Case{0.3f, "1"}}) {
        PostUpdate(6.0f - c.remaining, 6.0f);
        EXPECT_EQ(h.banner->text, c.shown) << c.remaining << " s remaining";
    }
}

TEST_F(GameSceneCanvasTest, ReEnabledHudReceivesEachNotificationOnce) {
    h.Load();
    h.hud->SetEnabled(false);
    PostBegin(1);
    EXPECT_FALSE(h.waveInfo->activeSelf()) << "a disabled HUD hears nothing";
    h.hud->SetEnabled(true);
    PostBegin(1);
    // A count of 1 covers two things: the post made while disabled left no sound behind, and
    // enabling again did not subscribe the HUD twice.
    EXPECT_EQ(h.PlayedCount("wave_begin"), 1);
    MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_WAVE_PREPARE_END);
    EXPECT_EQ(h.PlayedCount("wave_go"), 1);
}

TEST_F(GameSceneCanvasTest, DeathShowsGameOverAndTheShopPausesWaves) {
    h.Load();
    h.t.Step();
    MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_PLAYER_DEATH);
    EXPECT_TRUE(h.gameOver->activeSelf());

    MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL);
    EXPECT_TRUE(h.shop->gameObject().activeSelf());
    EXPECT_EQ(h.waves->State(), wave_manager_pause);
    // Long enough for a wave manager that resumed by itself to leave the pause state.
    h.t.Step(120);
    EXPECT_EQ(h.waves->State(), wave_manager_pause) << "until the shop closes";
    EXPECT_TRUE(h.gameOver->activeSelf());
}

// Every handler the scene binds, through buttons (a scene naming an unknown handler is
// refused); the retry button returns to the start scene.
TEST_F(GameSceneCanvasTest, ButtonsReachTheHandlersAndRetryLoadsTheStartScene) {
    engine::Button* retry = nullptr;
    // Targets and handler names are set during the build, so they are in place when the scene goes
    // live. Only the retry button is kept for clicking; the others check that their names are
    // accepted.
    h.Load([&](HudRig& r, engine::Scene& s) {
        auto button = [&](engine::GameObject& target, const char* handler) {
            auto& b = s.CreateObject(handler).AddComponent<engine::Button>();
            b.target = &target;
            b.handler = handler;
            return &b;
        };
        retry = button(r.hud->gameObject(), "OnBtnRetryClicked");
        button(r.shop->gameObject(), "OnBuyClicked");
        button(r.shop->gameObject(), "OnCloseClicked");
        button(r.confirm->gameObject(), "OnClickedConfirm");
        button(r.mainPanel->gameObject(), "OnCallAirForce");
    });
    // Registered before the click, so the retry has a scene to load. The scene changes on the step
    // after the click, which is why the name is read only then.
    h.t->scenes().Register(GameSceneCanvas::kRetryScene,
                           [](engine::Scene& s) { s.CreateObject("Start"); });
    h.t.Step();
    ASSERT_TRUE(retry->Click());
    h.t.Step();
    EXPECT_EQ(h.t.scene().name(), "StartScene2");
}

}  // namespace
}  // namespace nftest
