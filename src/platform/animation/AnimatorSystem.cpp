#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/HandRig.h"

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

void AnimatorSystem::Remove(Animator& animator) {
    RemoveFrom(animators, animator);
}

void AnimatorSystem::Add(HandRig& rig) {
    AddTo(rigs, rig);
}

void AnimatorSystem::Remove(HandRig& rig) {
    RemoveFrom(rigs, rig);
}

void AnimatorSystem::Update(float deltaTime) {
    const std::size_t animatorCount = animators.size();
    for (std::size_t i = 0; i < animatorCount; ++i) {
        Animator* animator = animators[i];
        if (animator == nullptr) {
            continue;
        }
        if (animator->interval <= 1 && animator->gatheredDelta == 0.0f) {
            animator->Advance(deltaTime);
            continue;
        }
        animator->gatheredDelta += deltaTime;
        if (++animator->waitedFrames >= animator->interval) {
            const float gathered = animator->gatheredDelta;
            animator->gatheredDelta = 0.0f;
            animator->waitedFrames = 0;
            animator->Advance(gathered);
        }
    }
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
