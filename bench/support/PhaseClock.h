#pragma once
// Times each part of the engine's frame and counts the allocations made in it. Its hooks wrap
// each module's own, so it creates the modules itself, in frame order, between its marks:
// construct it on a fresh engine before anything else asks for a module.

#include <cstddef>
#include <cstdio>

#include "platform/animation/AnimatorSystem.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenScheduler.h"
#include "platform/ui/Ui.h"

#include "CountingAllocator.h"
#include "FrameStats.h"

namespace nfbench {

class PhaseClock {
  public:
    enum Phase {
        kInput,
        kPhysics,
        kBehaviours,
        kAnimators,
        kNavigation,
        kTweens,
        kLate,
        kRender,
        kPhaseCount
    };
    static constexpr const char* kNames[kPhaseCount] = {
        "input", "physics", "behaviours", "animators", "navigation", "tweens", "late", "render"};

    explicit PhaseClock(engine::Engine& eng) {
        eng.AddHook(engine::FramePhase::Input, [this] { Begin(); });
        engine::Input::Of(eng);
        eng.AddHook(engine::FramePhase::Input, [this] { End(kInput); });
        eng.AddHook(engine::FramePhase::FixedStep, [this] { Begin(); });
        engine::PhysicsWorld::Of(eng);
        eng.AddHook(engine::FramePhase::FixedStep, [this] { End(kPhysics); });
        // Starts and every behaviour's OnFrame run between the last fixed step (or the input,
        // on a frame without one) and the animators.
        eng.AddHook(engine::FramePhase::Animate, [this] { End(kBehaviours); });
        engine::AnimatorSystem::Of(eng);
        eng.AddHook(engine::FramePhase::Animate, [this] { End(kAnimators); });
        engine::NavigationWorld::Of(eng);
        eng.AddHook(engine::FramePhase::Animate, [this] { End(kNavigation); });
        eng.AddHook(engine::FramePhase::Tween, [this] { Begin(); });
        engine::TweenScheduler::Of(eng);
        eng.AddHook(engine::FramePhase::Tween, [this] { End(kTweens); });
        // Late frame and destruction run between the tweens and the render phase.
        eng.AddHook(engine::FramePhase::Render, [this] { End(kLate); });
        engine::Ui::Of(eng);
        engine::Audio::Of(eng);
        eng.AddHook(engine::FramePhase::Render, [this] { End(kRender); });
    }

    // Forgets what was summed so far (the warm-up's frames).
    void Reset() {
        for (int p = 0; p < kPhaseCount; ++p) {
            ms[p] = 0.0;
            allocations[p] = 0;
        }
    }

    // Mean milliseconds and allocations per frame of each phase over `frames` frames.
    void Print(double frames) const {
        std::printf("%-12s %10s %12s\n", "phase", "ms/frame", "allocs/frame");
        for (int p = 0; p < kPhaseCount; ++p) {
            std::printf("%-12s %10.3f %12.2f\n", kNames[p], ms[p] / frames,
                        static_cast<double>(allocations[p]) / frames);
        }
    }

    double ms[kPhaseCount] = {};
    std::size_t allocations[kPhaseCount] = {};

  private:
    void Begin() {
        mark = Clock::now();
        allocationMark = Allocations();
    }
    void End(Phase phase) {
        const auto now = Clock::now();
        const std::size_t count = Allocations();
        ms[phase] += Ms(now - mark);
        allocations[phase] += count - allocationMark;
        mark = now;
        allocationMark = count;
    }

    Clock::time_point mark = Clock::now();
    std::size_t allocationMark = 0;
};

}  // namespace nfbench
