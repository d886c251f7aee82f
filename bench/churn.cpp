// Scene reload churn, headless: the start screen, then the game scene for a few seconds of
// play (the first night's zombies walking in), back to the start screen, N times. After
// each visit the live objects, message-center subscriptions, physics colliders and Bullet's
// objects, navigation agents and heap blocks are compared with the counts after the first
// visit (which fills the caches for good: templates, clips, the sound table).
//
//     scripts/bench churn [--reloads 1000] [--frames 90] [--seed 1]
//
// The last line is "RESULT churn reloads=N objects=D observers=D colliders=D bodies=D
// agents=D blocks=D heap_kb=D ms_per_reload=X", each D the growth over the baseline.

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/GameComponents.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Engine.h"
#include "world/LiveCounts.h"

#include "support/BenchOptions.h"
#include "support/CountingAllocator.h"
#include "support/FrameStats.h"

namespace {

struct Options {
    int reloads = 1000;
    int frames = 90;  // frames of 0.1 s in the game scene: past the 6 s before the first night
    std::uint64_t seed = 1;
};

struct Census {
    LiveCounts counts;
    long long blocks = 0;  // heap blocks allocated and not freed
    long long heapKb = 0;  // malloc's bytes in use
};

Census Take(engine::Engine& eng) {
    return {LiveCounts::Of(eng), static_cast<long long>(nfbench::LiveBlocks()),
            static_cast<long long>(mallinfo2().uordblks / 1024)};
}

void Print(int reload, const Census& c, const Census& base) {
    std::printf(
        "%7d | %7lld %+5lld | %4lld %+3lld | %4lld %+3lld | %4lld %+3lld | %3lld %+3lld | "
        "%8lld %+6lld | %7lld %+6lld\n",
        reload, static_cast<long long>(c.counts.objects),
        static_cast<long long>(c.counts.objects - base.counts.objects),
        static_cast<long long>(c.counts.observers),
        static_cast<long long>(c.counts.observers - base.counts.observers),
        static_cast<long long>(c.counts.colliders),
        static_cast<long long>(c.counts.colliders - base.counts.colliders),
        static_cast<long long>(c.counts.bodies),
        static_cast<long long>(c.counts.bodies - base.counts.bodies),
        static_cast<long long>(c.counts.agents),
        static_cast<long long>(c.counts.agents - base.counts.agents), c.blocks,
        c.blocks - base.blocks, c.heapKb, c.heapKb - base.heapKb);
}

// One visit: the game scene for `frames` frames of 0.1 s, then the start screen again.
bool Visit(engine::Engine& eng, int frames) {
    eng.LoadScene("GameScene");
    eng.Step(0.1f);
    if (eng.scene().name() != "GameScene") {
        return false;
    }
    for (int i = 0; i < frames; ++i) {
        eng.Step(0.1f);
    }
    eng.LoadScene("StartScene2");
    eng.Step(1.0f / 60.0f);
    for (int i = 0; i < 3; ++i) {
        eng.Step(1.0f / 60.0f);
    }
    return eng.scene().name() == "StartScene2";
}

}  // namespace

int main(int argc, char** argv) {
    nfbench::CountLibraryAllocations();
    Options opt;
    int seed = 1;
    if (!nfbench::ReadIntOptions(
            argc, argv,
            {{"--reloads", &opt.reloads}, {"--frames", &opt.frames}, {"--seed", &seed}})) {
        return 2;
    }
    opt.reloads = std::max(1, opt.reloads);
    opt.frames = std::max(1, opt.frames);
    opt.seed = static_cast<std::uint64_t>(seed);
    nfbench::ShowErrorLines();

    engine::Engine eng(engine::EngineConfig{NIGHTFALL_ASSETS, opt.seed});
    engine::RegisterEngineModules(eng);
    RegisterGameComponents(eng);
    eng.LoadSceneNow("StartScene2");
    eng.Step(1.0f / 60.0f);

    const auto start = nfbench::Clock::now();
    if (!Visit(eng, opt.frames)) {
        std::fprintf(stderr, "the scene flow did not reach GameScene and back\n");
        return 1;
    }
    const Census base = Take(eng);
    std::printf(
        "reloads | objects   Δ | observers | colliders | bodies  | agents | heap blocks"
        "     Δ | heap KB     Δ\n");
    Print(1, base, base);
    Census last = base;
    for (int reload = 2; reload <= opt.reloads; ++reload) {
        if (!Visit(eng, opt.frames)) {
            std::fprintf(stderr, "visit %d did not reach GameScene and back\n", reload);
            return 1;
        }
        if (reload == 10 || reload == 100 || reload % 250 == 0 || reload == opt.reloads) {
            last = Take(eng);
            Print(reload, last, base);
        }
    }
    const double ms = nfbench::Ms(nfbench::Clock::now() - start) / opt.reloads;
    std::printf(
        "RESULT churn reloads=%d objects=%lld observers=%lld colliders=%lld bodies=%lld "
        "agents=%lld blocks=%lld heap_kb=%lld ms_per_reload=%.1f\n",
        opt.reloads, static_cast<long long>(last.counts.objects - base.counts.objects),
        static_cast<long long>(last.counts.observers - base.counts.observers),
        static_cast<long long>(last.counts.colliders - base.counts.colliders),
        static_cast<long long>(last.counts.bodies - base.counts.bodies),
        static_cast<long long>(last.counts.agents - base.counts.agents), last.blocks - base.blocks,
        last.heapKb - base.heapKb, ms);
    return 0;
}
