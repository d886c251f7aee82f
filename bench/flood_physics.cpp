// Zombie-flood physics and navigation load, headless: N zombies over a 60 x 60 arena with
// obstacles, half of them navigation agents chasing a moving target, half walking with their
// character controllers and probing 3 units ahead each frame; every zombie within 10 units
// of the target casts two sight rays more; 500 pooled bullets stay in flight.
//
//     scripts/bench flood-physics --n 5000 [--frames 300] [--avoidance none|low|medium]
//
// Prints a table for our own query path and for Bullet's general ray test and convex sweep,
// then "RESULT flood-physics n=N median_ms=X p95_ms=Y allocs_per_frame=Z" (own path,
// milliseconds per frame, after a warm-up of 600 frames).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

#include "support/CountingAllocator.h"
#include "support/ErrorsToStderr.h"
#include "support/FrameStats.h"

namespace {

using engine::Vec3;
using nfbench::Clock;
using nfbench::Median;
using nfbench::Ms;
using nfbench::P95;

// A pooled bullet: any solid contact sends it back to the pool, as the game's bullets do on
// obstacles and zombies.
class FloodBullet : public engine::Behaviour {
    NF_COMPONENT(FloodBullet)
  public:
    // Deactivating is the whole return to the pool: the firing loop in Run finds activeSelf()
    // false on the next frame and shoots the bullet again, without waiting for its 3 seconds to
    // pass.
    void OnCollisionEnter(const engine::Collision&) override { gameObject().SetActive(false); }
    // Engine time of the last shot, in seconds. The initial 0 is not read, because a bullet starts
    // inactive and the firing loop tests activeSelf() first.
    float firedAt = 0.0f;
};

// The pointers are borrowed from the scene that Run loads, so a Zombie is of use only while that
// engine lives. A null agent marks a walker, and the frame loop branches on it.
struct Zombie {
    engine::GameObject* object = nullptr;
    engine::CharacterController* controller = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    // Walkers only: a horizontal unit vector, so the step length comes from the speed alone.
    Vec3 walkDir{1, 0, 0};
    // Agents only: seconds left until the next SetDestination.
    float thinkIn = 0.0f;
};

struct Options {
    int n = 2000;
    int frames = 300;
    int warmup = 600;  // ten seconds: the horde has closed in and the lists have grown
    // Measured frames of the second pass, on Bullet's queries; 0 skips that pass. It still runs
    // the full warm-up first.
    int libraryFrames = 40;
    engine::ObstacleAvoidance avoidance = engine::ObstacleAvoidance::Low;
};

// Times are milliseconds per measured frame: median and p95 come from the sorted spread, the phase
// fields are means. buildMs is a single duration, and flowSearches is a total over the measured
// frames.
struct Stats {
    double median = 0, p95 = 0, physics = 0, crowd = 0, walkers = 0, rays = 0, other = 0;
    double raysPerFrame = 0, buildMs = 0, allocationsPerFrame = 0, flowAgents = 0;
    int polygons = 0, flowSearches = 0;
};

// Each call builds its own engine and scene from fixed seeds, so both query paths start from the
// same obstacles, zombies and walking directions. The frame count is a parameter because the two
// passes differ in length, while the warm-up comes from opt.
Stats Run(const Options& opt, engine::PhysicsWorld::QueryPath path, int frames) {
    engine::Engine eng(engine::EngineConfig{NIGHTFALL_ASSETS, 7});
    const engine::ProjectSettings& settings = eng.settings();
    const int terrain = settings.NameToLayer("Terrain");
    const int wallLayer = settings.NameToLayer("Wall");
    const int obstacleLayer = settings.NameToLayer("Obstacle");
    const int enemy = settings.NameToLayer("Enemy");
    const int playerLayer = settings.NameToLayer("Player");
    const int bulletLayer = settings.NameToLayer("Bullet");
    // Probe and sight rays test these two layers only, so terrain, bullets, the player and other
    // zombies do not stop them.
    const std::uint32_t blockers = settings.GetMask({"Obstacle", "Wall"});

    // Phase timers around the modules' own hooks: ours run just before and after theirs.
    Clock::time_point mark;
    double physicsMs = 0.0;
    double crowdMs = 0.0;
    // The bracket depends on registration order: the first PhysicsWorld::Of(eng) has to fall
    // between the two hooks. Asking for the physics world earlier in Run would put its hook ahead
    // of the starting mark. The navigation pair below follows the same rule.
    eng.AddHook(engine::FramePhase::FixedStep, [&] { mark = Clock::now(); });
    auto& physics = engine::PhysicsWorld::Of(eng);
    // Adds to the sum instead of setting it, so a frame that runs several fixed steps counts them
    // all.
    eng.AddHook(engine::FramePhase::FixedStep, [&] { physicsMs += Ms(Clock::now() - mark); });
    eng.AddHook(engine::FramePhase::Animate, [&] { mark = Clock::now(); });
    auto& navigation = engine::NavigationWorld::Of(eng);
    eng.AddHook(engine::FramePhase::Animate, [&] { crowdMs += Ms(Clock::now() - mark); });
    physics.queryPath = path;

    // One generator serves the layout, the zombies' starts and the bullets' directions. An extra
    // draw anywhere shifts all the values after it and so changes the measured scene.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    struct Box {
        Vec3 center, size;
    };
    std::vector<Box> obstacles;
    std::vector<Zombie> zombies;
    std::vector<FloodBullet*> bullets;
    engine::CharacterController* player = nullptr;

    // The builder captures Run's locals by reference and appends to them when LoadSceneNow runs
    // it. A second load would append again and leave the first load's pointers in the lists.
    eng.scenes().Register("Flood", [&](engine::Scene& s) {
        auto& ground = s.CreateObject("Ground");
        ground.SetLayer(terrain);
        // The terrain extends from its corner, so -30 with a size of 60 covers -30 to 30 on both
        // axes.
        ground.transform().SetPosition({-30, 0, -30});
        ground.AddComponent<engine::TerrainCollider>().size = {60, 1, 60};
        // The inner faces lie at the terrain's edge (30.25 - 0.25 = 30), and the length of 61
        // makes the walls overlap at the corners.
        const Box walls[] = {{{0, 1.5f, 30.25f}, {61, 3, 0.5f}},
                             {{0, 1.5f, -30.25f}, {61, 3, 0.5f}},
                             {{30.25f, 1.5f, 0}, {0.5f, 3, 61}},
                             {{-30.25f, 1.5f, 0}, {0.5f, 3, 61}}};
        for (const Box& w : walls) {
            auto& o = s.CreateObject("Wall");
            o.SetLayer(wallLayer);
            o.transform().SetPosition(w.center);
            o.AddComponent<engine::BoxCollider>().size = w.size;
        }
        for (int gx = 0; gx < 6; ++gx) {
            for (int gz = 0; gz < 6; ++gz) {
                // One obstacle per 10-unit cell, shifted by up to 4 units. Neighbouring centres
                // stay at least 6 apart and a half width is at most 1.5, so a gap of at least 3
                // units remains for the horde.
                const Vec3 c(-25.0f + 10.0f * static_cast<float>(gx) + 4.0f * unit(rng), 1.0f,
                             -25.0f + 10.0f * static_cast<float>(gz) + 4.0f * unit(rng));
                const Vec3 size(1.5f + 1.5f * unit(rng), 2.0f, 1.5f + 1.5f * unit(rng));
                obstacles.push_back({c, size});
                auto& o = s.CreateObject("Obstacle");
                o.SetLayer(obstacleLayer);
                o.transform().SetPosition(c);
                o.AddComponent<engine::BoxCollider>().size = size;
            }
        }
        auto& p = s.CreateObject("Player");
        p.SetLayer(playerLayer);
        // This is the target circle's point at angle 0, so the first Move is short.
        p.transform().SetPosition({12, 0, 0});
        player = &p.AddComponent<engine::CharacterController>();
        // Half the height, which puts the capsule's bottom at the object's position; positions can
        // then be read as feet on the ground.
        player->center = {0, 0.9f, 0};
        player->radius = 0.4f;
        player->height = 1.8f;
        // Draws until a point is clear of the obstacles; zombies may still overlap each other. The
        // widened boxes cover at most 36 * 4.2 * 4.2 = 635 of the 3136 square units, so roughly
        // four draws in five succeed even at the largest sizes.
        auto freeSpot = [&] {
            for (;;) {
                const Vec3 at(-28.0f + 56.0f * unit(rng), 0.0f, -28.0f + 56.0f * unit(rng));
                bool clear = true;
                for (const Box& b : obstacles) {
                    // Being clear on one axis is enough. For a box 3 units wide the distance must
                    // exceed 1.5 + 0.6 = 2.1, which leaves 0.25 beyond a zombie's radius of 0.35.
                    clear = clear && (std::abs(at.x - b.center.x) > b.size.x * 0.5f + 0.6f ||
                                      std::abs(at.z - b.center.z) > b.size.z * 0.5f + 0.6f);
                }
                if (clear) {
                    return at;
                }
            }
        };
        for (int i = 0; i < opt.n; ++i) {
            auto& z = s.CreateObject("Zombie");
            z.SetLayer(enemy);
            z.SetTag("Enemy");
            z.transform().SetPosition(freeSpot());
            Zombie zombie;
            zombie.object = &z;
            zombie.controller = &z.AddComponent<engine::CharacterController>();
            zombie.controller->center = {0, 0.9f, 0};
            zombie.controller->radius = 0.35f;
            zombie.controller->height = 1.8f;
            // Even indices become agents, so an odd count gives them the extra one: 5 zombies are
            // 3 agents and 2 walkers. The table in main relies on this split.
            if (i % 2 == 0) {
                zombie.agent = &z.AddComponent<engine::NavMeshAgent>();
                zombie.agent->speed = 3.0f;
                zombie.agent->radius = 0.35f;
                zombie.agent->height = 1.8f;
                zombie.agent->obstacleAvoidance = opt.avoidance;
                zombie.thinkIn = unit(rng);  // think steps spread over the second
            } else {
                const float a = 2.0f * engine::kPi * unit(rng);
                zombie.walkDir = {std::cos(a), 0.0f, std::sin(a)};
            }
            zombies.push_back(zombie);
        }
        // Bullets start switched off, so the first frame's firing loop launches all 500.
        for (int i = 0; i < 500; ++i) {
            auto& b = s.CreateObject("Bullet");
            b.SetLayer(bulletLayer);
            b.AddComponent<engine::SphereCollider>().radius = 0.05f;
            auto& body = b.AddComponent<engine::Rigidbody>();
            body.mass = 0.05f;
            body.useGravity = false;
            bullets.push_back(&b.AddComponent<FloodBullet>());
            b.SetActive(false);
        }
    });
    eng.LoadSceneNow("Flood");

    Stats stats;
    const auto buildStart = Clock::now();
    // Needs the loaded scene, and runs before the first Step so that its cost lands in buildMs and
    // not in a frame.
    navigation.Build();
    stats.buildMs = Ms(Clock::now() - buildStart);
    stats.polygons = navigation.polygonCount();

    const float dt = 1.0f / 60.0f;
    float angle = 0.0f;
    std::vector<double> frameMs;
    // Room for the measured frames up front; otherwise the growth of this list would be counted
    // among the frame's allocations.
    frameMs.reserve(static_cast<std::size_t>(frames));
    double walkersMs = 0.0, raysMs = 0.0;
    long rays = 0;
    long flowAgents = 0;
    int searchesAtStart = 0;
    std::size_t allocationsAtStart = 0;
    const int total = opt.warmup + frames;
    for (int f = 0; f < total; ++f) {
        // Warm-up ends here. Sums kept by Run go back to zero, while counters that belong to the
        // engine or the allocator are remembered and subtracted after the loop.
        if (f == opt.warmup) {
            physicsMs = crowdMs = walkersMs = raysMs = 0.0;
            rays = 0;
            flowAgents = 0;
            searchesAtStart = navigation.flowSearchCount();
            allocationsAtStart = nfbench::Allocations();
            nfbench::TraceFromHere();
        }
        // The frame time covers the scripted load below as well as eng.Step.
        const auto start = Clock::now();
        const float now = eng.time().time;
        // The target runs a circle of radius 12 at 4 units per second.
        angle += 4.0f / 12.0f * dt;
        const Vec3 target(12.0f * std::cos(angle), 0.0f, 12.0f * std::sin(angle));
        // Move takes a displacement, so the step is measured from where the player really stands;
        // a player held up by an obstacle heads for the current target point again. The small
        // downward part keeps him on the ground.
        player->Move(target - player->transform().position() + Vec3(0, -9.8f * dt, 0));
        // Read after the move: agents, sight rays and bullets use the place he reached, not the
        // ideal point on the circle.
        const Vec3 targetPos = player->transform().position();

        const auto walkStart = Clock::now();
        for (Zombie& z : zombies) {
            if (z.agent != nullptr) {
                z.thinkIn -= dt;
                if (z.thinkIn <= 0.0f) {
                    // Adding 1 instead of assigning it keeps the overshoot, so the period stays
                    // one second and the agents stay spread out. From 0.010 a frame leads to
                    // -0.007, then to 0.993.
                    z.thinkIn += 1.0f;
                    z.agent->SetDestination(targetPos);
                }
                continue;
            }
            z.controller->Move(z.walkDir * (2.0f * dt) + Vec3(0, -9.8f * dt, 0));
            ++rays;
            // Cast from 1 unit above the feet, below the tops of the obstacles (2) and walls (3).
            // It follows the move, so a hit turns the walker for the next frame and he paces back
            // and forth along one line.
            if (engine::Physics::Raycast(z.object->transform().position() + Vec3(0, 1, 0),
                                         z.walkDir, 3.0f, blockers)) {
                z.walkDir = -z.walkDir;
            }
        }
        const auto raysStart = Clock::now();
        walkersMs += Ms(raysStart - walkStart);
        for (Zombie& z : zombies) {
            const Vec3 p = z.object->transform().position();
            const float dx = targetPos.x - p.x;
            const float dz = targetPos.z - p.z;
            // Horizontal distance squared against 10 squared, which avoids a root for each zombie.
            if (dx * dx + dz * dz > 100.0f) {
                continue;
            }
            const Vec3 eye = p + Vec3(0, 1.6f, 0);
            const Vec3 head = targetPos + Vec3(0, 1.5f, 0);
            // Both rays are cast even when the first is blocked, so the load depends only on how
            // many zombies are in range.
            rays += 2;
            const bool a = engine::Physics::Raycast(eye, targetPos - eye, 10.0f, blockers,
                                                    engine::QueryTriggerInteraction::Ignore)
                               .has_value();
            // The reach is the exact distance to the head, so an obstacle behind the player does
            // not count as a hit.
            const bool b =
                engine::Physics::Raycast(eye, head - eye, engine::Magnitude(head - eye), blockers,
                                         engine::QueryTriggerInteraction::Ignore)
                    .has_value();
            (void)(a && b);
        }
        raysMs += Ms(Clock::now() - raysStart);
        for (FloodBullet* bullet : bullets) {
            engine::GameObject& o = bullet->gameObject();
            // A bullet is left alone only while it is active and younger than 3 seconds; one that
            // hit something or timed out is fired again.
            if (o.activeSelf() && now - bullet->firedAt < 3.0f) {
                continue;
            }
            // Back to the pool and out again from the player's muzzle.
            const float a = 2.0f * engine::kPi * unit(rng);
            const Vec3 dir(std::cos(a), 0.0f, std::sin(a));
            // A timed-out bullet is still active here. Switching it off first gives both cases the
            // same order: off, moved, on.
            o.SetActive(false);
            // 0.8 units out clears the player's radius of 0.4 and the bullet's 0.05, so the shot
            // does not begin in contact with him.
            o.transform().SetPosition(targetPos + dir * 0.8f + Vec3(0, 1.2f, 0));
            o.SetActive(true);
            auto* body = o.GetComponent<engine::Rigidbody>();
            // Speed left from the last flight would add to the new push.
            body->SetVelocity({0, 0, 0});
            body->AddForce(dir * 100.0f);
            bullet->firedAt = now;
        }
        eng.Step(dt);
        if (f >= opt.warmup) {
            frameMs.push_back(Ms(Clock::now() - start));
            flowAgents += navigation.flowAgentCount();
        }
    }
    const double n = static_cast<double>(frames);
    // Counted before the statistics below copy the frame times.
    stats.allocationsPerFrame =
        static_cast<double>(nfbench::Allocations() - allocationsAtStart) / n;
    stats.median = Median(frameMs);
    stats.p95 = P95(frameMs);
    stats.physics = physicsMs / n;
    stats.crowd = crowdMs / n;
    stats.walkers = walkersMs / n;
    stats.rays = raysMs / n;
    double mean = 0.0;
    for (double v : frameMs) {
        mean += v;
    }
    // The remainder: the player's move, the firing loop and the parts of Step outside the two
    // timed phases. It is taken from the mean, because the parts are means and would not add up to
    // a median.
    stats.other = mean / n - stats.physics - stats.crowd - stats.walkers - stats.rays;
    stats.raysPerFrame = static_cast<double>(rays) / n;
    stats.flowAgents = static_cast<double>(flowAgents) / n;
    stats.flowSearches = navigation.flowSearchCount() - searchesAtStart;
    return stats;
}

}  // namespace

// Measures the own path, then Bullet's unless that pass is skipped, and prints the comparison. The
// RESULT line uses the own path alone. An unknown option ends the run with code 2.
int main(int argc, char** argv) {
    nfbench::CountLibraryAllocations();
    Options opt;
    // Options are read as pairs, so a last key without a value is ignored and its default stays.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--n") {
            // atoi gives 0 for text that is no number, which the lower bound turns into 1.
            opt.n = std::max(1, std::atoi(value.c_str()));
        } else if (key == "--frames") {
            opt.frames = std::max(1, std::atoi(value.c_str()));
        } else if (key == "--warmup") {
            opt.warmup = std::max(1, std::atoi(value.c_str()));
        } else if (key == "--library-frames") {
            opt.libraryFrames = std::max(0, std::atoi(value.c_str()));
        } else if (key == "--avoidance") {
            // Values other than none and medium select Low, misspelt ones included.
            opt.avoidance = value == "none"     ? engine::ObstacleAvoidance::None
                            : value == "medium" ? engine::ObstacleAvoidance::Medium
                                                : engine::ObstacleAvoidance::Low;
        } else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    nfbench::ErrorsToStderr();
    using Path = engine::PhysicsWorld::QueryPath;
    const Stats own = Run(opt, Path::Own, opt.frames);
    Stats library;
    if (opt.libraryFrames > 0) {
        library = Run(opt, Path::Library, opt.libraryFrames);
    }
    std::printf("flood-physics: n=%d (%d agents, %d walkers, 500 bullets), frames of 1/60 s\n",
                opt.n, (opt.n + 1) / 2, opt.n / 2);
    std::printf("navigation mesh: %d polygons built in %.1f ms\n", own.polygons, own.buildMs);
    std::printf("%-8s %8s %8s | %8s %8s %8s %8s %8s | %9s %10s\n", "path", "median", "p95",
                "physics", "crowd", "walkers", "rays", "other", "rays/frm", "allocs/frm");
    auto row = [](const char* name, const Stats& s) {
        std::printf("%-8s %8.3f %8.3f | %8.3f %8.3f %8.3f %8.3f %8.3f | %9.0f %10.2f\n", name,
                    s.median, s.p95, s.physics, s.crowd, s.walkers, s.rays, s.other, s.raysPerFrame,
                    s.allocationsPerFrame);
    };
    row("own", own);
    std::printf(
        "agents on the shared flow field: %.0f a frame (of %d); %d field searches in %d "
        "frames\n",
        own.flowAgents, (opt.n + 1) / 2, own.flowSearches, opt.frames);
    if (opt.libraryFrames > 0) {
        row("library", library);
        // Above 1 means the own path is faster. The floor of 1e-9 avoids a division by zero when a
        // part took no measurable time.
        std::printf("own path vs library: walkers (moves + probe rays) %.1fx, sight rays %.1fx\n",
                    library.walkers / std::max(own.walkers, 1e-9),
                    library.rays / std::max(own.rays, 1e-9));
    }
    std::printf("(milliseconds per frame; physics = fixed steps incl. contacts, crowd = agents)\n");
    std::printf("RESULT flood-physics n=%d median_ms=%.3f p95_ms=%.3f allocs_per_frame=%s\n", opt.n,
                own.median, own.p95, nfbench::PerFrame(own.allocationsPerFrame).c_str());
    return 0;
}
