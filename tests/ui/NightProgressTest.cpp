// The HUD's night read-out in the real game scene: "ZOMBIES LEFT n" from "GO" on (the living
// and those still to come), arrows toward the last few zombies off screen, and at dawn the
// banner and the day-break sound, then the shop's sound; and where an edge arrow goes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/AiController.h"
#include "enemies/ZombieSpawnPoint.h"
#include "platform/audio/Audio.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/Character.h"
#include "support/TestEngine.h"
#include "ui/NightProgress.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"

namespace nftest {
namespace {

TEST(EdgeArrowPlacementTest, ArrowsSitOnTheRayFromTheCentreInsideTheEdge) {
    const engine::Vec2 size(1000.0f, 500.0f);
    struct Case {
        const char* what;
        engine::Vec3 target;
        bool shown;
        engine::Vec2 at;
    };
    const Case cases[] = {
        {"on screen", {300.0f, 200.0f, 5.0f}, false, {}},
        {"right of the screen", {1500.0f, 250.0f, 5.0f}, true, {960.0f, 250.0f}},
        {"up and to the right", {1000.0f, 1000.0f, 5.0f}, true, {640.0f, 460.0f}},
        {"down and to the left", {-500.0f, -500.0f, 5.0f}, true, {220.0f, 40.0f}},
        {"behind the camera, mirrored", {700.0f, 250.0f, -5.0f}, true, {40.0f, 250.0f}},
        {"straight behind", {500.0f, 250.0f, -5.0f}, true, {500.0f, 40.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto at = NightProgress::EdgePoint(c.target, size, 40.0f);
        ASSERT_EQ(at.has_value(), c.shown);
        if (at) {
            EXPECT_NEAR(at->x, c.at.x, 0.5f);
            EXPECT_NEAR(at->y, c.at.y, 0.5f);
        }
    }
}

class NightProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::Of(*t).SetWindowSize(1280, 720, false);
        t->LoadSceneNow("GameScene");
        waves = GameWorld::Instance()->waveManager.Get();
        ASSERT_NE(waves, nullptr);
        t.Step();  // the wave manager builds the first night as it starts
        ASSERT_EQ(waves->waves.size(), 1u);
        // A short first night: the HUD reads the same whatever its length.
        waves->waves.back().waveTime = 2.0f;
        left = FindAny(t.scene(), "Zombies Left");
        text = FindAny(t.scene(), "Zombies Left Text")->GetComponent<engine::Label>();
        dawn = FindAny(t.scene(), "Dawn Banner");
        ASSERT_NE(left, nullptr);
        ASSERT_NE(dawn, nullptr);
    }

    // The living zombies under the spawn points, as the wave manager counts them.
    std::vector<engine::GameObject*> Living() {
        std::vector<engine::GameObject*> found;
        std::vector<engine::Transform*> open;
        for (const auto& point : waves->zombieSpawnPoints) {
            open.push_back(&point->transform());
        }
        while (!open.empty()) {
            engine::Transform* at = open.back();
            open.pop_back();
            const AiController* ai = at->gameObject().GetComponent<AiController>();
            if (ai != nullptr && !ai->IsDeath() && at->gameObject().activeInHierarchy() &&
                std::find(found.begin(), found.end(), &at->gameObject()) == found.end()) {
                found.push_back(&at->gameObject());
            }
            open.insert(open.end(), at->children().begin(), at->children().end());
        }
        return found;
    }
    int ActiveArrows() {
        int active = 0;
        for (int i = 1; i <= 5; ++i) {
            active += FindAny(t.scene(), "Zombie Arrow " + std::to_string(i))->activeSelf() ? 1 : 0;
        }
        return active;
    }
    int Played(const std::string& part) {
        int count = 0;
        for (const engine::Audio::Played& played : engine::Audio::Of(*t).played()) {
            count += played.clip.find(part) != std::string_view::npos ? 1 : 0;
        }
        return count;
    }

    TestEngine t;
    Quorvel::WaveManager* waves = nullptr;
    engine::GameObject* left = nullptr;
    engine::Label* text = nullptr;
    engine::GameObject* dawn = nullptr;
};

TEST_F(NightProgressTest, TheCounterTheLastZombiesArrowsAndDawn) {
    t.Step(339);  // the setup second and most of the 6 s preparation
    const Quorvel::Wave& wave = waves->waves.back();
    ASSERT_LT(wave.WavePrepareElapsed(), wave.WavePrepareTime());
    EXPECT_FALSE(left->activeSelf()) << "hidden while the wave gathers";

    while (wave.WavePrepareElapsed() < wave.WavePrepareTime()) {
        t.Step();
    }
    t.Step(20);
    ASSERT_FALSE(wave.IsFinished());
    EXPECT_TRUE(left->activeSelf());
    const int expected =
        static_cast<int>(Living().size()) + NightProgress::StillToCome(wave, TestEngine::kDt);
    EXPECT_EQ(text->text, "ZOMBIES LEFT " + std::to_string(expected));
    EXPECT_GT(NightProgress::StillToCome(wave, TestEngine::kDt), 0);
    EXPECT_EQ(ActiveArrows(), 0) << "no arrows while zombies are still coming";

    while (!wave.IsFinished()) {
        t.Step();
    }
    // Two are left, one far off to the east, out of the camera's sight.
    std::vector<engine::GameObject*> living = Living();
    ASSERT_GE(living.size(), 2u);
    for (std::size_t i = 2; i < living.size(); ++i) {
        t->Destroy(*living[i]);
    }
    const engine::Vec3 player = GameWorld::Instance()->player->transform().position();
    living[0]->transform().SetPosition(player + engine::Vec3(30.0f, 0.0f, 0.0f));
    t.Step(2);  // the destroyed go at the end of the first
    ASSERT_EQ(Living().size(), 2u);
    EXPECT_EQ(text->text, "ZOMBIES LEFT 2");
    const engine::Camera* camera = engine::Camera::Main(*t);
    int offScreen = 0;
    for (engine::GameObject* zombie : Living()) {
        const engine::Vec3 p =
            camera->WorldToScreenPoint(zombie->transform().position() + engine::Vec3(0, 1, 0));
        offScreen += NightProgress::EdgePoint(p, {1280.0f, 720.0f}, 44.0f) ? 1 : 0;
    }
    ASSERT_GE(offScreen, 1);
    EXPECT_EQ(ActiveArrows(), offScreen);
    const engine::RectTransform* arrow = nullptr;
    for (int i = 1; i <= 5 && arrow == nullptr; ++i) {
        const engine::GameObject* object = FindAny(t.scene(), "Zombie Arrow " + std::to_string(i));
        arrow = object->activeSelf() ? object->GetComponent<engine::RectTransform>() : nullptr;
    }
    ASSERT_NE(arrow, nullptr);
    const engine::UiRect at = arrow->CanvasRect();
    const engine::Vec2 canvas = arrow->canvas()->Size();
    EXPECT_GE(at.xMin(), 0.0f);
    EXPECT_LE(at.xMax(), canvas.x);
    EXPECT_GE(at.yMin(), 0.0f);
    EXPECT_LE(at.yMax(), canvas.y);

    // The last two die: dawn.
    for (engine::GameObject* zombie : Living()) {
        t->Destroy(*zombie);
    }
    t.Step(2);
    ASSERT_EQ(waves->DayTime(), day_time_day);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_EQ(ActiveArrows(), 0);
    EXPECT_TRUE(dawn->activeSelf());
    EXPECT_EQ(FindAny(t.scene(), "Dawn Text")->GetComponent<engine::Label>()->text,
              "DAWN \u2014 NIGHT 1 SURVIVED");
    EXPECT_EQ(Played("day_break"), 1);
    EXPECT_EQ(Played("shop_open"), 0);
    t.Step(110);  // the shop opens 2 s after dawn
    EXPECT_EQ(Played("shop_open"), 1);
    EXPECT_FALSE(dawn->activeSelf()) << "the open shop takes the dawn banner's place";
    EXPECT_EQ(Played("day_break"), 1);
}

// From night 4 the wave's interval is far below a frame: it sends one zombie a frame, and the
// count of those to come is the frames left, not the wave's length over the interval.
TEST(NightProgressCountTest, AnIntervalBelowAFrameCountsTheFramesLeft) {
    constexpr float kFrame = 1.0f / 60.0f;
    Quorvel::Wave wave;
    wave.WaveTime(77.76f);
    wave.SpawnColdTime(1.49e-8f);
    while (wave.WavePrepareElapsed() < wave.WavePrepareTime()) {
        wave.Update(kFrame);
    }
    for (int i = 0; i < 60; ++i) {
        wave.Update(kFrame);
    }
    const double framesLeft = (77.76 - wave.WaveElapsedTime()) * 60.0;
    EXPECT_NEAR(NightProgress::StillToCome(wave, kFrame), framesLeft, 2.0);
}

}  // namespace
}  // namespace nftest
