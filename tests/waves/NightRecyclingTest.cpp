// A seeded night played twice, with the engine's reuse of clones and without it: the same
// state hashes every second, while the zombies killed early come back as later spawns. Bodies
// are removed two seconds after death (the templates' delay shortened) so that a short night
// reuses many of them.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "enemies/AiController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/StateHashSources.h"
#include "player/ActorBlood.h"
#include "player/Character.h"
#include "support/TestEngine.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"

namespace nftest {
namespace {

struct NightRun {
    std::vector<std::uint64_t> hashes;  // one a second
    std::uint64_t renewed = 0;
    int killed = 0;
};

NightRun PlayNight(bool recycle) {
    constexpr float kDt = 1.0f / 60.0f;
    NightRun run;
    TestEngine t(5);
    t->SetCloneRecycling(recycle);
    t->LoadSceneNow("GameScene");
    GameWorld* world = GameWorld::Instance();
    EXPECT_NE(world, nullptr);
    if (world == nullptr || !world->waveManager || !world->player) {
        return run;
    }
    Quorvel::WaveManager& waves = *world->waveManager;
    world->player->Blood()->isActive = false;
    for (const auto& kinds : waves.zombieTemplates) {
        for (const engine::Ref<engine::GameObject>& zombie : kinds) {
            zombie->GetComponent<AiController>()->deathDelayRemvoveTime = 2.0f;
        }
    }
    t.Step(1, kDt);
    waves.SkipToNight(2);
    for (int frame = 1; frame <= 2400; ++frame) {
        // Every fifth frame the first living zombie of the scene's list takes five hits.
        if (frame % 5 == 0) {
            for (engine::GameObject* zombie : t.scene().ObjectsWithTag("Enemy")) {
                AiController* ai = zombie->GetComponent<AiController>();
                if (ai != nullptr && zombie->activeInHierarchy() && !ai->IsDeath()) {
                    while (!ai->IsDeath()) {
                        ai->OnAttackedByBullet();
                    }
                    ++run.killed;
                    break;
                }
            }
        }
        t.Step(1, kDt);
        if (frame % 60 == 0) {
            run.hashes.push_back(engine::StateHashSources::Of(*t).Compute().value());
        }
    }
    run.renewed = t->RenewedClones();
    return run;
}

TEST(NightRecyclingTest, ARecycledZombieBehavesAsAFreshCloneTheSameHashesWithAndWithoutReuse) {
    const NightRun fresh = PlayNight(false);
    const NightRun reused = PlayNight(true);
    EXPECT_EQ(fresh.renewed, 0u);
    EXPECT_GT(reused.renewed, 50u) << "the night must reuse zombies to show anything";
    EXPECT_GT(fresh.killed, 100);
    EXPECT_EQ(fresh.killed, reused.killed);
    ASSERT_EQ(fresh.hashes.size(), reused.hashes.size());
    for (std::size_t i = 0; i < fresh.hashes.size(); ++i) {
        ASSERT_EQ(fresh.hashes[i], reused.hashes[i]) << "second " << i + 1;
    }
}

}  // namespace
}  // namespace nftest
