// The real game scene, headless: a zombie of each kind is set down ahead of the soldier,
// notices him, comes at him and is shot dead by the scripted aim stick; the kill is traced
// with its kind and the body goes to the "Death" layer.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/AiController.h"
#include "enemies/EnemyInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"
#include "player/ActorBlood.h"
#include "player/Character.h"
#include "support/TestEngine.h"
#include "waves/WaveManager.h"
#include "weapons/AiAutoShoot.h"
#include "world/GameWorld.h"

namespace nftest {
namespace {

struct Kind {
    const char* path;
    enemy_type type;
};

class ShootZombiesTest : public ::testing::TestWithParam<Kind> {};

TEST_P(ShootZombiesTest, TheSoldierShootsAnApproachingZombieDead) {
    TestEngine t;
    t->LoadSceneNow("GameScene");
    // Only the zombie under test: the waves stay off.
    GameWorld* world = GameWorld::Instance();
    ASSERT_NE(world, nullptr);
    ASSERT_TRUE(world->waveManager);
    world->waveManager->SetEnabled(false);
    Character* soldier = world->player.Get();
    ASSERT_NE(soldier, nullptr);
    t.Step();

    std::vector<engine::TraceRecord> kills;
    const int sink = engine::Trace::AddSink([&](const engine::TraceRecord& r) {
        if (r.type == "kill") {
            kills.push_back(r);
        }
    });

    // Just under ten units north of the soldier, facing him: inside its sight. The soldier's
    // auto-shoot is off, so only the script fires.
    soldier->GetComponent<AiAutoShoot>()->SetEnabled(false);
    const engine::Vec3 at = soldier->transform().position();
    auto prefab = t->resources().Load<engine::Prefab>(GetParam().path);
    ASSERT_NE(prefab, nullptr);
    engine::GameObject& zombie = t->Instantiate(prefab->root(), at + engine::Vec3(0.0f, 0.0f, 9.6f),
                                                engine::FromEuler({0.0f, 180.0f, 0.0f}));
    AiController* ai = zombie.GetComponent<AiController>();
    ASSERT_NE(ai, nullptr);

    // Once it has come within five units, the aim stick is held north: the soldier faces the
    // zombie and fires the rifle.
    const float startDistance = 9.6f;
    float closest = startDistance;
    int frames = 0;
    constexpr float kDt = 1.0f / 60.0f;
    bool firing = false;
    while (!ai->IsDeath() && frames < 60 * 20) {
        if (!firing && closest < 5.0f) {
            firing = true;
            engine::Input::Of(*t).FeedStick(engine::JoystickRole::Aim, {0.0f, 1.0f}, true);
        }
        t.Step(1, kDt);
        ++frames;

        const engine::Vec3 p = zombie.transform().position();
        closest = std::min(closest, engine::Magnitude(engine::Vec3(p.x - at.x, 0.0f, p.z - at.z)));
    }
    engine::Trace::RemoveSink(sink);

    ASSERT_TRUE(ai->IsDeath()) << "still alive after " << frames << " frames, blood " << ai->blood;
    EXPECT_TRUE(firing) << "it never came at the soldier";
    EXPECT_LE(ai->blood, 0.0f);
    EXPECT_EQ(zombie.layer(), t->settings().NameToLayer("Death"));
    ASSERT_EQ(kills.size(), 1u);
    const auto& fields = kills[0].fields;
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields[0].first, "kind");
    EXPECT_EQ(std::get<int>(fields[0].second), static_cast<int>(GetParam().type));
    EXPECT_TRUE(soldier->IsAlive());
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ShootZombiesTest,
    ::testing::Values(Kind{"prefabs/enemies/ZombieWeak", enemy_type_zombie_weak},
                      Kind{"prefabs/enemies/ZombieStrong", enemy_type_zombie_strong},
                      Kind{"prefabs/enemies/ZombieTank", enemy_type_zombie_tank}));

}  // namespace
}  // namespace nftest
