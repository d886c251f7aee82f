// The real game's night K, headless: GameScene played by the autoplay bot, the wave manager
// started at night K with its wave grown night by night by the game's own rule, run from
// nightfall until that night's spawning ends. The soldier cannot die (his blood is switched off,
// which only a benchmark or a test can do), so the night runs its whole course.
//
//     scripts/bench night --night 4 [--seed 1] [--warm-pools 256] [--warm-zombies 1] [--recycle 1]
//
// Prints the frame times (p50, p99, worst), the most zombies alive at once, and each engine
// phase's mean time and allocations per frame; the last line is
// "RESULT night k=K alive_peak=A p50_ms=X p99_ms=Y max_ms=Z allocs_per_frame=W". Allocations
// count operator new and the physics and navigation libraries' own.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bot/AutoplayBot.h"
#include "enemies/AiController.h"
#include "enemies/ZombieDetail.h"
#include "enemies/ZombieRays.h"
#include "enemies/ZombieRoster.h"
#include "enemies/ZombieSpawnPoint.h"
#include "game/GameComponents.h"
#include "platform/animation/AnimatorSystem.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/ActorBlood.h"
#include "player/Character.h"
#include "waves/WaveManager.h"

#include "world/GameWorld.h"

#include "support/CountingAllocator.h"
#include "support/ErrorsToStderr.h"
#include "support/FrameStats.h"
#include "support/PhaseClock.h"
#include "support/WarmPools.h"

namespace {

using nfbench::Clock;
using nfbench::Median;
using nfbench::Ms;

struct Options {
    int night = 4;
    std::uint64_t seed = 1;
    int warmPools = 256;  // copies each pool is grown to before the night begins
    // Parks clones of the zombie templates for the whole night before it begins (0: the night
    // reuses only the zombies it removes).
    bool warmZombies = true;
    bool recycle = true;  // the engine's reuse of clones (--recycle 0: every spawn a new clone)
};

double Percentile(std::vector<double> v, int percent) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[std::min(v.size() - 1, v.size() * percent / 100)];
}

// The objects of `object`'s hierarchy by tag, added to `counts`.
void CountTags(const engine::GameObject& object, std::map<std::string, std::size_t>& counts) {
    ++counts[object.tag()];
    for (const engine::Transform* child : object.transform().children()) {
        CountTags(child->gameObject(), counts);
    }
}

}  // namespace

int main(int argc, char** argv) {
    nfbench::CountLibraryAllocations();
    Options opt;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (key == "--night") {
            opt.night = std::clamp(value, 1, 20);
        } else if (key == "--seed") {
            opt.seed = static_cast<std::uint64_t>(value);
        } else if (key == "--warm-pools") {
            opt.warmPools = std::max(0, value);
        } else if (key == "--warm-zombies") {
            opt.warmZombies = value != 0;
        } else if (key == "--recycle") {
            opt.recycle = value != 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    nfbench::ErrorsToStderr();

    engine::Engine eng(engine::EngineConfig{NIGHTFALL_ASSETS, opt.seed});
    eng.SetCloneRecycling(opt.recycle);
    engine::RegisterEngineModules(eng);
    nfbench::PhaseClock phases(eng);
    RegisterGameComponents(eng);
    AutoplayBot::Install(eng);
    engine::Input::Of(eng).SetAutoplay(true);

    eng.LoadSceneNow("GameScene");
    GameWorld* world = GameWorld::Instance();
    Quorvel::WaveManager* waves = world != nullptr ? world->waveManager.Get() : nullptr;
    if (world == nullptr || !world->player || waves == nullptr) {
        std::fprintf(stderr, "GameScene has no game world, player or wave manager\n");
        return 1;
    }
    if (ActorBlood* blood = world->player->Blood()) {
        blood->isActive = false;
    }
    const float dt = 1.0f / 60.0f;
    eng.Step(dt);  // the scene's first frame builds the navigation mesh and starts night 1
    waves->SkipToNight(opt.night);
    nfbench::WarmPools(eng, opt.warmPools);
    if (opt.warmZombies && !waves->waves.empty()) {
        const int parked = nfbench::WarmZombies(eng, *waves, waves->waves.back());
        // The navigation crowd's room for every zombie of the night at once.
        float radius = 0.0f;
        for (const auto& kinds : waves->zombieTemplates) {
            for (const engine::Ref<engine::GameObject>& zombie : kinds) {
                if (const auto* agent =
                        zombie ? zombie->GetComponent<engine::NavMeshAgent>() : nullptr) {
                    radius = std::max(radius, agent->radius);
                }
            }
        }
        engine::NavigationWorld::Of(eng).ReserveAgents(parked + 64, radius);
        engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(eng);
        physics.ReserveColliders(physics.colliderCount() + parked + 256);
        ZombieRoster::Of(eng).Reserve(static_cast<std::size_t>(parked) + 64);
        engine::AnimatorSystem::Of(eng).Reserve(engine::AnimatorSystem::Of(eng).AnimatorCount() +
                                                2 * static_cast<std::size_t>(parked) + 64);
        // Each spawn point parents the zombies it spawns: room for the whole night at any one.
        for (const auto& point : waves->zombieSpawnPoints) {
            if (point) {
                point->transform().ReserveChildren(static_cast<std::size_t>(parked) + 64);
            }
        }
        // The scene lists its objects by tag: room for each tag's most objects in a template
        // times the zombies parked. The zombies' shared helpers are made now.
        std::map<std::string, std::size_t> perZombie;
        for (const auto& kinds : waves->zombieTemplates) {
            for (const engine::Ref<engine::GameObject>& zombie : kinds) {
                if (zombie) {
                    std::map<std::string, std::size_t> counts;
                    CountTags(*zombie, counts);
                    for (const auto& [tag, count] : counts) {
                        perZombie[tag] = std::max(perZombie[tag], count);
                    }
                }
            }
        }
        for (const auto& [tag, count] : perZombie) {
            eng.scene().ReserveTagged(tag, eng.scene().ObjectsWithTag(tag).size() +
                                               count * static_cast<std::size_t>(parked) + 64);
        }
        ZombieDetail::Of(eng);
        ZombieRays::Of(eng);
        // A frame for the lists that follow the roster's room (the batch of rays, the bot's
        // view of the horde) to take it.
        eng.Step(dt);
    }

    std::vector<double> frameMs;
    frameMs.reserve(20000);
    phases.Reset();
    const std::size_t allocationsAtStart = nfbench::Allocations();
    nfbench::TraceFromHere();
    int alivePeak = 0;
    double countMs = 0.0;  // the last count of the living
    // From the first spawn on: the night's first frames load what its first sounds and
    // notices use (once a run), the spawning frames are the night's steady work.
    std::size_t allocationsAtSpawn = 0;
    std::size_t spawnFrame = 0;
    // The night's preparation, then its spawning, up to a limit that no grown wave reaches.
    const int frameLimit = 60 * 60 * 30;
    while (static_cast<int>(frameMs.size()) < frameLimit &&
           !(waves->NightNumber() == opt.night && !waves->waves.empty() &&
             waves->waves.back().IsFinished())) {
        if (spawnFrame == 0 && eng.RenewedClones() + static_cast<std::uint64_t>(
                                                         AiController::CountLiving(eng.scene())) >
                                   0) {
            spawnFrame = frameMs.size();
            allocationsAtSpawn = nfbench::Allocations();
        }
        const auto start = Clock::now();
        eng.Step(dt);
        frameMs.push_back(Ms(Clock::now() - start));
        // The wave manager counts the living itself once spawning has ended, every frame until
        // dawn: timed here apart from the frames, every tenth frame.
        if (frameMs.size() % 10 == 0) {
            const auto countStart = Clock::now();
            const int alive = waves->GetAliveCount();
            countMs = Ms(Clock::now() - countStart);
            alivePeak = std::max(alivePeak, alive);
        }
    }
    const double n = static_cast<double>(frameMs.size());
    const double allocs = static_cast<double>(nfbench::Allocations() - allocationsAtStart) / n;
    const double spawningFrames = std::max(1.0, n - static_cast<double>(spawnFrame));
    const double spawningAllocs =
        spawnFrame == 0
            ? allocs
            : static_cast<double>(nfbench::Allocations() - allocationsAtSpawn) / spawningFrames;
    const double p50 = Median(frameMs);
    const double p99 = Percentile(frameMs, 99);
    const double worst = frameMs.empty() ? 0.0 : *std::max_element(frameMs.begin(), frameMs.end());

    std::printf(
        "night: night %d (wave %.1f s, weights %d/%d/%d, interval %.3g s), %d frames of 1/60 s "
        "from nightfall to the end of spawning; %d zombies alive at most, %d at the end\n",
        opt.night, waves->waves.back().WaveTime(), waves->waves.back().WeakWeight(),
        waves->waves.back().StrongWeight(), waves->waves.back().TankWeight(),
        waves->waves.back().SpawnColdTime(), static_cast<int>(frameMs.size()), alivePeak,
        AiController::CountLiving(eng.scene()));
    std::printf("%8s %8s %8s %8s | %10s %10s\n", "p50", "p95", "p99", "max", "allocs/frm",
                "spawning");
    std::printf("%8.3f %8.3f %8.3f %8.3f | %10.2f %10.2f\n", p50, Percentile(frameMs, 95), p99,
                worst, allocs, spawningAllocs);
    phases.Print(n);
    std::printf("(milliseconds per frame; phases are means over the run)\n");
    std::printf("counting the living at the end of spawning: %.3f ms\n", countMs);
    std::printf(
        "RESULT night k=%d alive_peak=%d p50_ms=%.3f p99_ms=%.3f max_ms=%.3f "
        "allocs_per_frame=%s\n",
        opt.night, alivePeak, p50, p99, worst, nfbench::PerFrame(allocs).c_str());
    return 0;
}
