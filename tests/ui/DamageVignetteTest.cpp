// The red edge when the player is struck: its strength by the blow, its fade, what a second
// blow does, the camera shake it starts, that healing shows nothing, and the player's damage
// flash setting scaling the red.

#include <gtest/gtest.h>

#include "platform/settings/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/CameraShake.h"
#include "support/PlayerRig.h"
#include "support/TestEngine.h"
#include "ui/DamageVignette.h"

namespace nftest {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The player rig with a shaking camera and the vignette on a HUD canvas, as the game scene
// has them.
class DamageVignetteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Vignette", [&](engine::Scene& s) {
            rig.Build(s);
            shake = &rig.camera->AddComponent<CameraShake>();
            auto& canvas = s.CreateObject("HUD Canvas");
            canvas.AddComponent<engine::Canvas>();
            auto& edge = s.CreateObject("Damage Vignette", &canvas.transform());
            edge.AddComponent<engine::RectTransform>();
            image = &edge.AddComponent<engine::Image>();
            image->color = {0.7f, 0.02f, 0.02f, 0.0f};
            image->raycastTarget = false;
            vignette = &edge.AddComponent<DamageVignette>();
            vignette->playerBlood = rig.blood;
            vignette->cameraShake = shake;
        });
        t.Step(1, kDt);
    }

    // The player loses `damage` blood; the vignette sees it on the next frame.
    void Blow(int damage) {
        rig.blood->OnDamage(damage);
        t.Step(1, kDt);
    }

    TestEngine t;
    PlayerRig rig;
    CameraShake* shake = nullptr;
    engine::Image* image = nullptr;
    DamageVignette* vignette = nullptr;
};

TEST_F(DamageVignetteTest, ABlowShowsTheEdgeByItsStrengthAndItFadesInHalfASecond) {
    struct Case {
        int damage;
        float strength;
    };
    // The lightest blow still shows; a blow of fullDamage or more is the strongest.
    const float low = vignette->minStrength;
    for (const Case c : {Case{1, low + (1.0f - low) / 25.0f}, Case{10, low + (1.0f - low) * 0.4f},
                         Case{25, 1.0f}, Case{60, 1.0f}}) {
        SCOPED_TRACE(c.damage);
        rig.blood->OnRemedy(100);
        t.Step(40, kDt);  // the last fade is over
        ASSERT_EQ(vignette->Strength(), 0.0f);
        Blow(c.damage);
        EXPECT_NEAR(vignette->Strength(), c.strength, 1e-5f);
        EXPECT_NEAR(image->color.a, vignette->maxAlpha * c.strength, 1e-5f);
        EXPECT_NEAR(shake->Level(), c.strength, 1e-5f) << "the camera shakes by as much";
        EXPECT_EQ(image->color.r, 0.7f) << "only the alpha changes";

        t.Step(15, kDt);  // a quarter second: half gone
        EXPECT_NEAR(vignette->Strength(), 0.5f * c.strength, 0.02f);
        t.Step(15, kDt);
        EXPECT_EQ(vignette->Strength(), 0.0f) << "clear after half a second";
        EXPECT_EQ(image->color.a, 0.0f);
    }
}

TEST_F(DamageVignetteTest, AStrongerBlowRestartsTheFadeAndAWeakerOneLeavesIt) {
    Blow(8);
    t.Step(10, kDt);
    const float fading = vignette->Strength();
    Blow(25);
    EXPECT_EQ(vignette->Strength(), 1.0f);
    t.Step(5, kDt);
    const float before = vignette->Strength();
    Blow(1);
    EXPECT_LT(vignette->Strength(), before) << "the fade goes on";
    EXPECT_GT(vignette->Strength(), fading);

    // Healing, and blows the blood ignores (dead or inactive), show nothing new.
    t.Step(40, kDt);
    rig.blood->OnRemedy(30);
    t.Step(1, kDt);
    EXPECT_EQ(vignette->Strength(), 0.0f);
    rig.blood->isActive = false;
    Blow(20);
    EXPECT_EQ(vignette->Strength(), 0.0f);
}

// The setting scales the red of every blow, at once and down to none; the shake stays.
TEST_F(DamageVignetteTest, TheDamageFlashSettingScalesTheRed) {
    engine::Settings& settings = engine::Settings::Of(*t);
    for (const float flash : {0.5f, 0.0f, 1.0f}) {
        SCOPED_TRACE(flash);
        engine::UserSettings next = settings.current();
        ASSERT_TRUE(next.SetGameValue("ui", "damageFlash", flash)) << "the game registered it";
        settings.Set(next);
        rig.blood->OnRemedy(100);
        t.Step(40, kDt);
        Blow(25);
        EXPECT_NEAR(image->color.a, vignette->maxAlpha * flash, 1e-5f);
        EXPECT_NEAR(shake->Level(), 1.0f, 1e-5f);
    }
}

}  // namespace
}  // namespace nftest
