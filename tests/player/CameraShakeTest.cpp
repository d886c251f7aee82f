// The camera's shake after a blow: its size and decay, the follow camera ending exactly where
// it would be without it (also while the target moves), and the player's setting turning it off.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Toggle.h"
#include "player/CameraShake.h"
#include "player/SimpleCameraFollow.h"
#include "support/TestEngine.h"
#include "ui/SettingsPanel.h"

namespace nftest {
namespace {

using engine::Vec3;

constexpr float kDt = 1.0f / 60.0f;

// Two follow cameras on one target, one with a shake: the other shows where the shaken one
// would be without it.
class CameraShakeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Shake", [&](engine::Scene& s) {
            target = &s.CreateObject("Player");
            shaken = &Camera(s, "Shaken");
            still = &Camera(s, "Still");
            shake = &shaken->AddComponent<CameraShake>();
        });
        t.Step(1, kDt);
    }

    engine::GameObject& Camera(engine::Scene& s, const char* name) {
        auto& camera = s.CreateObject(name);
        camera.transform().SetPosition({0, 10.5f, -7.5f});
        camera.AddComponent<SimpleCameraFollow>().followTarget = target;
        return camera;
    }

    // The shaken camera's distance from the still one.
    float Apart() const {
        return engine::Magnitude(shaken->transform().position() - still->transform().position());
    }

    TestEngine t;
    engine::GameObject* target = nullptr;
    engine::GameObject* shaken = nullptr;
    engine::GameObject* still = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ABlowShakesAFewCentimetresAndDiesOutWithoutMovingTheCamera) {
    struct Case {
        const char* name;
        Vec3 targetVelocity;  // per second, while shaking
    };
    for (const Case& c : {Case{"target still", {0, 0, 0}}, Case{"target running", {4, 0, 3}}}) {
        SCOPED_TRACE(c.name);
        shake->Shake(1.0f);
        float widest = 0.0f;
        float early = 0.0f;  // the widest in the first half of the decay
        int frames = 0;
        while (shake->Level() > 0.0f && frames < 120) {
            target->transform().SetPosition(target->transform().position() +
                                            c.targetVelocity * kDt);
            t.Step(1, kDt);
            ++frames;
            widest = std::max(widest, Apart());
            if (frames * kDt < 0.5f * shake->decayTime) {
                early = std::max(early, Apart());
            }
        }
        EXPECT_NEAR(frames * kDt, shake->decayTime, kDt);
        EXPECT_GT(widest, 0.3f * shake->amplitude) << "visible";
        EXPECT_LE(widest, 1.2f * shake->amplitude) << "a few centimetres, never more";
        EXPECT_EQ(widest, early) << "it decays";
        t.Step(1, kDt);
        EXPECT_LT(Apart(), 1e-5f) << "still again exactly where the camera follows";
    }
}

TEST_F(CameraShakeTest, StrengthScalesItAndAWeakerBlowLeavesAStrongShake) {
    shake->Shake(0.4f);
    t.Step(1, kDt);
    const float weak = shake->Level();
    EXPECT_NEAR(weak, 0.4f, 0.1f);
    shake->Shake(1.0f);
    EXPECT_NEAR(shake->Level(), 1.0f, 1e-5f) << "a stronger blow takes over";
    t.Step(3, kDt);
    const float before = shake->Level();
    shake->Shake(0.1f);
    EXPECT_EQ(shake->Level(), before) << "a weaker one changes nothing";
}

TEST_F(CameraShakeTest, OffInTheSettingsTheCameraNeverShakes) {
    engine::Settings& settings = engine::Settings::Of(*t);
    engine::UserSettings off = settings.current();
    CameraShake::SetEnabled(off, false);
    settings.Use(off);
    shake->Shake(1.0f);
    for (int i = 0; i < 20; ++i) {
        t.Step(1, kDt);
        ASSERT_EQ(Apart(), 0.0f) << "frame " << i;
    }
    // Switched off in the middle of a shake, it stops at once.
    engine::UserSettings on = off;
    CameraShake::SetEnabled(on, true);
    settings.Use(on);
    shake->Shake(1.0f);
    t.Step(2, kDt);
    ASSERT_GT(Apart(), 0.0f);
    settings.Use(off);
    t.Step(1, kDt);
    EXPECT_LT(Apart(), 1e-5f);
}

TEST(CameraShakeSettingTest, TheSettingsScreensToggleTurnsTheGameCamerasShakeOff) {
    TestEngine t;
    t->LoadSceneNow("GameScene");
    SettingsPanel* panel = nullptr;
    for (const auto& object : t.scene().objects()) {
        if (auto* found = object->GetComponent<SettingsPanel>()) {
            panel = found;
        }
    }
    ASSERT_NE(panel, nullptr);
    panel->Show();
    t.Step(2, kDt);
    engine::GameObject* row = FindAny(t.scene(), "ui.cameraShake");
    ASSERT_NE(row, nullptr);
    engine::Toggle* toggle = row->GetComponentInChildren<engine::Toggle>(true);
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isOn) << "on by default";
    toggle->Flip();
    EXPECT_FALSE(CameraShake::Enabled(engine::Settings::Of(*t).current()));
    CameraShake* shake = t.scene().FindWithTag("MainCamera")->GetComponent<CameraShake>();
    ASSERT_NE(shake, nullptr);
    shake->Shake(1.0f);
    EXPECT_EQ(shake->Level(), 0.0f);
}

}  // namespace
}  // namespace nftest
