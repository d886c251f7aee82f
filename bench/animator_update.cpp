// Cost of the animator pass for a crowd of zombies on the authored zombie controller: each
// model has the documented humanoid children, a third walk, a third run, a third idle, and
// every zombie attacks now and then. Usage: bench_animator_update [--n COUNT] [--frames F]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include "support/CountingAllocator.h"

namespace {

// Times engine.Step over a crowd of animated models and prints the cost per frame and per
// animator. The scene loader registered in main calls BuildZombie for each index, adds an Animator
// with one shared controller to the returned model and keeps its address. The speeds can be set
// only after LoadSceneNow has filled that list. One step then runs before the clock and the
// allocation counter are read, which keeps first-frame work out of the figures. BuildZombie
// returns the Model child and not the root, so the animator sits directly above the hips, body and
// limbs.
engine::GameObject& BuildZombie(engine::Scene& scene, int index) {
    auto& root = scene.CreateObject("Zombie" + std::to_string(index));
    // A grid 50 columns wide at one unit spacing: index 123 lands at x = 23, z = 2.
    root.transform().SetLocalPosition(
        {static_cast<float>(index % 50), 0.0f, static_cast<float>(index / 50)});
    auto& model = scene.CreateObject("Model", &root.transform());
    auto& hips = scene.CreateObject("Hips", &model.transform());
    hips.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
    auto& body = scene.CreateObject("Body", &hips.transform());
    scene.CreateObject("Head", &body.transform());
    auto& armL = scene.CreateObject("ArmL", &body.transform());
    scene.CreateObject("HandL", &armL.transform());
    auto& armR = scene.CreateObject("ArmR", &body.transform());
    scene.CreateObject("HandR", &armR.transform());
    scene.CreateObject("LegL", &hips.transform());
    scene.CreateObject("LegR", &hips.transform());
    return model;
}

}  // namespace

int main(int argc, char** argv) {
    nfbench::CountLibraryAllocations();
    int count = 2000;
    int frames = 600;
    // Arguments are read as name and value pairs. A trailing name without a value is ignored, and
    // an unknown name is skipped together with its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--n") == 0) {
            count = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::atoi(argv[i + 1]);
        }
    }
    engine::Engine engine(engine::EngineConfig{NIGHTFALL_ASSETS, 1});
    engine::RegisterAnimationAssets(engine);
    auto controller = engine.resources().Load<engine::AnimatorController>("animators/Zombie");
    if (controller == nullptr || !controller->IsValid()) {
        std::fprintf(stderr, "animators/Zombie did not load\n");
        return 1;
    }
    std::vector<engine::Animator*> animators;
    engine.scenes().Register("Crowd", [&](engine::Scene& scene) {
        for (int i = 0; i < count; ++i) {
            auto& animator = BuildZombie(scene, i).AddComponent<engine::Animator>();
            animator.controller = controller;
            animators.push_back(&animator);
        }
    });
    engine.LoadSceneNow("Crowd");
    for (std::size_t i = 0; i < animators.size(); ++i) {
        // Speeds cycle through 0, 0.5 and 1.0 by index, so the three groups differ in size by at
        // most one.
        animators[i]->SetFloat("ForwardSpeed", static_cast<float>(i % 3) * 0.5f);
    }
    const float dt = 1.0f / 60.0f;
    engine.Step(dt);  // entry frame

    const std::size_t allocationsBefore = nfbench::Allocations();
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        // Once every 60 frames a seventh of the crowd is triggered, with the first index moving on
        // each time: frame 0 takes 0, 7, 14 and so on, frame 60 takes 1, 8, 15, and frame 420
        // starts at 0 again. This spreads the attacks over the run.
        if (f % 60 == 0) {
            for (std::size_t i = static_cast<std::size_t>(f / 60) % 7; i < animators.size();
                 i += 7) {
                animators[i]->SetTrigger("AttackO");
            }
        }
        engine.Step(dt);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t allocated = nfbench::Allocations() - allocationsBefore;
    const double msPerFrame = seconds * 1000.0 / frames;
    // The whole step is divided among the animators, so other engine work is included. With 2000
    // animators and 600 frames, 6 s gives 10 ms per frame and 5 us per animator. The cast keeps
    // the product out of int range limits.
    const double usPerAnimator = seconds * 1e6 / (static_cast<double>(frames) * count);

    const double allocationsPerFrame = static_cast<double>(allocated) / frames;
    std::printf("animators  frames  ms/frame  us/animator  allocations/frame\n");
    std::printf("%9d  %6d  %8.3f  %11.3f  %17.1f\n", count, frames, msPerFrame, usPerAnimator,
                allocationsPerFrame);
    std::printf(
        "RESULT animator-update n=%d frames=%d ms_per_frame=%.3f us_per_animator=%.3f "
        "allocations_per_frame=%.1f\n",
        count, frames, msPerFrame, usPerAnimator, allocationsPerFrame);
    return 0;
}
