// The zombie flood in the real game, headless: GameScene with N zombies cloned from the three
// zombie templates under spawn points in a ring around the soldier, who fires with auto-aim.
// The whole frame is measured (behaviours, animators, physics, navigation, tweens, audio and
// UI building; no GL), with a breakdown by engine phase.
//
//     scripts/bench flood-game --n 5000 [--frames 300] [--warmup 600] [--seed 1] [--loot 0|1]
//                              [--threads 1]
//
// The soldier's blood is switched off so the fight goes on for the whole run, and the scene's
// own waves are switched off so the flood is exactly N; the tanks' loot is off unless --loot 1.
// The last line is "RESULT flood-game n=N median_ms=X p95_ms=Y allocs_per_frame=Z loot=off
// threads=T hash=H"; allocations count operator new and the physics and navigation libraries'
// own; H is the run's state hash after the last frame, the same for every thread count.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "enemies/AiController.h"
#include "enemies/ZombieSpawnPoint.h"
#include "game/GameComponents.h"
#include "items/DropManager.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/JobSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/StateHashSources.h"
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

using engine::Vec3;
using nfbench::Clock;
using nfbench::Median;
using nfbench::Ms;
using nfbench::P95;

struct Options {
    int n = 2000;
    int frames = 300;
    int warmup = 600;  // ten seconds: the pools and lists have grown to the fight
    std::uint64_t seed = 1;
    // A dead tank's chip or health pack is a clone of its template, as the loot is designed
    // (about two a second in this fight, a few dozen allocations each); off by default so the
    // figures show the frame's own work.
    bool loot = false;
    int threads = 1;  // the job system's, the calling thread included
};

constexpr int kWarmPoolSize = 256;

}  // namespace

int main(int argc, char** argv) {
    nfbench::CountLibraryAllocations();
    Options opt;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (key == "--n") {
            opt.n = std::max(1, value);
        } else if (key == "--frames") {
            opt.frames = std::max(1, value);
        } else if (key == "--warmup") {
            opt.warmup = std::max(0, value);
        } else if (key == "--seed") {
            opt.seed = static_cast<std::uint64_t>(value);
        } else if (key == "--loot") {
            opt.loot = value != 0;
        } else if (key == "--threads") {
            opt.threads = std::max(1, value);
        } else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    nfbench::ErrorsToStderr();

    engine::Engine eng(engine::EngineConfig{NIGHTFALL_ASSETS, opt.seed, opt.threads});
    engine::RegisterEngineModules(eng);
    RegisterGameComponents(eng);

    nfbench::PhaseClock phases(eng);

    eng.LoadSceneNow("GameScene");
    GameWorld* world = GameWorld::Instance();
    if (world == nullptr || !world->player) {
        std::fprintf(stderr, "GameScene has no game world or player\n");
        return 1;
    }
    if (ActorBlood* blood = world->player->Blood()) {
        blood->isActive = false;
    }
    // The flood is the benchmark's own N zombies: the scene's waves stay away.
    if (Quorvel::WaveManager* waves = world->waveManager.Get()) {
        waves->SetEnabled(false);
    }
    if (DropManager* drops = DropManager::Instance(); drops != nullptr && !opt.loot) {
        drops->dropElementList.clear();
    }
    const char* kinds[] = {"prefabs/enemies/ZombieWeak", "prefabs/enemies/ZombieStrong",
                           "prefabs/enemies/ZombieTank"};
    std::shared_ptr<engine::Prefab> templates[3];
    for (int k = 0; k < 3; ++k) {
        templates[k] = eng.resources().Load<engine::Prefab>(kinds[k]);
        if (templates[k] == nullptr) {
            std::fprintf(stderr, "%s did not load\n", kinds[k]);
            return 1;
        }
    }
    eng.Step(1.0f / 60.0f);  // the scene's first frame builds the navigation mesh
    nfbench::WarmPools(eng, kWarmPoolSize);
    // The colliders' room for the horde, with the lists their removal fills.
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(eng);
    physics.ReserveColliders(physics.colliderCount() + 2 * opt.n + 256);

    // Sixteen spawn points on a ring around the soldier; each zombie is cloned under one of
    // them at a random point of a band 6 to 27 units out (half weak, a third strong, the rest
    // tanks), as the waves do.
    const Vec3 centre = world->player->transform().position();
    std::vector<engine::GameObject*> spawnPoints;
    for (int i = 0; i < 16; ++i) {
        const float a = 2.0f * engine::kPi * static_cast<float>(i) / 16.0f;
        auto& point = eng.scene().CreateObject("Flood Spawn Point");
        point.transform().SetPosition(centre + Vec3(std::cos(a), 0.0f, std::sin(a)) * 20.0f);
        point.AddComponent<ZombieSpawnPoint>();
        spawnPoints.push_back(&point);
    }
    engine::Random& random = eng.random();
    for (int i = 0; i < opt.n; ++i) {
        const int kind = i % 6 < 3 ? 0 : (i % 6 < 5 ? 1 : 2);
        const float a = random.Range(0.0f, 2.0f * engine::kPi);
        const float r = random.Range(6.0f, 27.0f);
        Vec3 at = centre + Vec3(std::cos(a), 0.0f, std::sin(a)) * r;
        at.x = std::clamp(at.x, -29.0f, 29.0f);
        at.z = std::clamp(at.z, -29.0f, 29.0f);
        engine::GameObject& parent = *spawnPoints[static_cast<std::size_t>(i) % spawnPoints.size()];
        eng.Instantiate(templates[kind]->root(), at, engine::Quat(1, 0, 0, 0), &parent.transform());
    }

    const float dt = 1.0f / 60.0f;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(opt.frames));
    std::size_t allocationsAtStart = 0;
    std::size_t libraryAtStart = 0;
    for (int f = 0; f < opt.warmup + opt.frames; ++f) {
        if (f == opt.warmup) {
            phases.Reset();
            allocationsAtStart = nfbench::Allocations();
            libraryAtStart = nfbench::LibraryAllocations();
            nfbench::TraceFromHere();
        }
        const auto start = Clock::now();
        eng.Step(dt);
        if (f >= opt.warmup) {
            frameMs.push_back(Ms(Clock::now() - start));
        }
    }
    const double n = static_cast<double>(opt.frames);
    const double allocs = static_cast<double>(nfbench::Allocations() - allocationsAtStart) / n;
    const double libraryAllocs =
        static_cast<double>(nfbench::LibraryAllocations() - libraryAtStart) / n;
    const int alive = AiController::CountLiving(eng.scene());

    std::printf(
        "flood-game: n=%d zombies (weak, strong, tank = 3:2:1), %d frames of 1/60 s after "
        "%d warm-up frames; %d still alive at the end\n",
        opt.n, opt.frames, opt.warmup, alive);
    std::printf("%8s %8s | %10s %9s\n", "median", "p95", "allocs/frm", "of them libs");
    std::printf("%8.3f %8.3f | %10.2f %9.2f\n", Median(frameMs), P95(frameMs), allocs,
                libraryAllocs);
    phases.Print(n);
    std::printf(
        "(milliseconds per frame; phases are means; behaviours = starts and every "
        "OnFrame, late = OnLateFrame and destruction, render = UI and audio)\n");
    std::printf(
        "RESULT flood-game n=%d median_ms=%.3f p95_ms=%.3f allocs_per_frame=%s loot=%s "
        "threads=%d hash=%s\n",
        opt.n, Median(frameMs), P95(frameMs), nfbench::PerFrame(allocs).c_str(),
        opt.loot ? "on" : "off", eng.jobs().threadCount(),
        engine::StateHashSources::Of(eng).Compute().Hex().c_str());
    return 0;
}
