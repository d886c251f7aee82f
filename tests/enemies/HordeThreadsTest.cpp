// A horde in the game scene plays the same frames whatever the job system's thread count: the
// patrol moves solved together, the poses and the sight rays split among threads give the
// same state hash after every second of play as on one thread.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "enemies/AiController.h"
#include "platform/core/Engine.h"
#include "platform/core/JobSystem.h"
#include "platform/core/SceneFile.h"
#include "platform/core/StateHashSources.h"
#include "player/ActorBlood.h"
#include "player/Character.h"
#include "support/TestEngine.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"

namespace nftest {
namespace {

// The state hash after each of `seconds` seconds of a 600-zombie horde around the soldier
// (who cannot die, so the fight goes on), run with `threads` threads.
std::vector<std::string> HordeHashes(int threads, int seconds) {
    TestEngine t(7, NIGHTFALL_ASSETS, threads);
    t->LoadSceneNow("GameScene");
    GameWorld* world = GameWorld::Instance();
    EXPECT_NE(world, nullptr);
    if (world == nullptr || !world->player) {
        return {};
    }
    world->player->Blood()->isActive = false;
    world->waveManager->SetEnabled(false);
    t.Step(1, 1.0f / 60.0f);
    const char* kinds[] = {"prefabs/enemies/ZombieWeak", "prefabs/enemies/ZombieStrong",
                           "prefabs/enemies/ZombieTank"};
    const engine::Vec3 centre = world->player->transform().position();
    engine::Random& random = t->random();
    for (int i = 0; i < 600; ++i) {
        auto prefab = t->resources().Load<engine::Prefab>(kinds[i % 3]);
        const float a = random.Range(0.0f, 2.0f * engine::kPi);
        const float r = random.Range(3.0f, 25.0f);
        const engine::Vec3 at = centre + engine::Vec3(std::cos(a), 0.0f, std::sin(a)) * r;
        t->Instantiate(prefab->root(), at, engine::Quat(1, 0, 0, 0));
    }
    std::vector<std::string> hashes;
    for (int s = 0; s < seconds; ++s) {
        t.Step(60, 1.0f / 60.0f);
        hashes.push_back(engine::StateHashSources::Of(*t).Compute().Hex());
    }
    EXPECT_EQ(t->jobs().threadCount(), std::min(threads, engine::JobSystem::MaxThreads()));
    EXPECT_GT(AiController::CountLiving(t.scene()), 0);
    return hashes;
}

TEST(HordeThreads, TwoAndFourThreadsPlayTheFramesOfOne) {
    const std::vector<std::string> one = HordeHashes(1, 8);
    ASSERT_EQ(one.size(), 8u);
    EXPECT_EQ(HordeHashes(2, 8), one);
    EXPECT_EQ(HordeHashes(4, 8), one);
}

}  // namespace
}  // namespace nftest
