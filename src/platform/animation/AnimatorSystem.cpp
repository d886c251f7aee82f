#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/HandRig.h"
#include "platform/core/JobSystem.h"

namespace engine {

AnimatorSystem::AnimatorSystem(Engine& engine)
    : owner(engine),
      hookId(engine.AddHook(FramePhase::Animate, [this] { Update(owner.time().deltaTime); })) {}

AnimatorSystem::~AnimatorSystem() {
    owner.RemoveHook(hookId);
    for (Animator* a : animators) {
        if (a != nullptr) {
            a->system = nullptr;
            a->systemSlot = -1;
        }
    }
    for (HandRig* r : rigs) {
        if (r != nullptr) {
            r->system = nullptr;
            r->systemSlot = -1;
        }
    }
}

template <class T>
void AnimatorSystem::AddTo(std::vector<T*>& list, T& item) {
    if (item.system == this) {
        return;
    }
    item.system = this;
    item.systemSlot = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void AnimatorSystem::RemoveFrom(std::vector<T*>& list, T& item) {
    if (item.system != this) {
        return;
    }
    list[static_cast<std::size_t>(item.systemSlot)] = nullptr;
    item.system = nullptr;
    item.systemSlot = -1;
    // The slot stays empty until the end of the next pass, so removal is cheap and safe
    // in the middle of one.
    holes = true;
}

template <class T>
void AnimatorSystem::Compact(std::vector<T*>& list) {
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i]->systemSlot = static_cast<int>(i);
    }
}

void AnimatorSystem::Add(Animator& animator) {
    AddTo(animators, animator);
}

void AnimatorSystem::Reserve(std::size_t count) {
    animators.reserve(count);
    posing.reserve(count);
}

void AnimatorSystem::Remove(Animator& animator) {
    RemoveFrom(animators, animator);
}

void AnimatorSystem::Add(HandRig& rig) {
    AddTo(rigs, rig);
}

void AnimatorSystem::Remove(HandRig& rig) {
    RemoveFrom(rigs, rig);
}

namespace {

// How many animators ahead of the one being advanced its successors are asked into the
// cache: the object first, then the arrays its pointers lead to, then the pivots the bones
// lead to, each stage late enough for the one before it to have arrived.
constexpr std::size_t kSelfAhead = 12;
constexpr std::size_t kArraysAhead = 6;
constexpr std::size_t kPivotsAhead = 3;

}  // namespace

void AnimatorSystem::Update(float deltaTime) {
    const std::size_t animatorCount = animators.size();
    // A crowd's animators and their arrays lie all over memory, and an advance is mostly
    // waiting for them: asking for them a few animators ahead overlaps the waits.
    auto ahead = [&](std::size_t i) -> const Animator* {
        return i < animatorCount ? animators[i] : nullptr;
    };
    // Whether this pass advances it, as decided below.
    auto due = [](const Animator& a) {
        return (a.interval <= 1 && a.gatheredDelta == 0.0f) || a.waitedFrames + 1 >= a.interval;
    };
    // The states of every animator first, in order (their behaviours are game code); the
    // poses after, on the job system's threads: each writes only its own animator's fields and
    // pivots, into its thread's scratch.
    posing.clear();
    for (std::size_t i = 0; i < animatorCount; ++i) {
        if (const Animator* next = ahead(i + kSelfAhead)) {
            next->PrefetchSelf();
        }
        if (const Animator* next = ahead(i + kArraysAhead); next != nullptr && due(*next)) {
            next->PrefetchArrays();
        }
        Animator* animator = animators[i];
        if (animator == nullptr) {
            continue;
        }
        if (animator->interval <= 1 && animator->gatheredDelta == 0.0f) {
            if (animator->AdvanceStates(deltaTime)) {
                posing.push_back(animator);
            }
            continue;
        }
        animator->gatheredDelta += deltaTime;
        if (++animator->waitedFrames >= animator->interval) {
            const float gathered = animator->gatheredDelta;
            animator->gatheredDelta = 0.0f;
            animator->waitedFrames = 0;
            if (animator->AdvanceStates(gathered)) {
                posing.push_back(animator);
            }
        }
    }
    JobSystem& jobs = owner.jobs();
    scratch.resize(static_cast<std::size_t>(jobs.threadCount()));
    jobs.ParallelFor(posing.size(), [this](std::size_t begin, std::size_t end, int slot) {
        PoseScratch& room = scratch[static_cast<std::size_t>(slot)];
        for (std::size_t i = begin; i < end; ++i) {
            if (i + kPivotsAhead < end) {
                const Animator* next = posing[i + kPivotsAhead];
                if (next->writesPose) {
                    next->PrefetchPivots();
                }
                next->PrefetchArrays();
            }
            posing[i]->Pose(room);
        }
    });
    const std::size_t rigCount = rigs.size();
    for (std::size_t i = 0; i < rigCount; ++i) {
        if (HandRig* rig = rigs[i]) {
            rig->Solve();
        }
    }
    if (holes) {
        Compact(animators);
        Compact(rigs);
        holes = false;
    }
}

std::size_t AnimatorSystem::AnimatorCount() const {
    return static_cast<std::size_t>(std::count_if(animators.begin(), animators.end(),
                                                  [](Animator* a) { return a != nullptr; }));
}

}  // namespace engine
