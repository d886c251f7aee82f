#pragma once
// Runs every enabled Animator once per frame in FramePhase::Animate, then every enabled
// HandRig, so rigs see this frame's pose. The animators' states (and their behaviours) run in
// order on the calling thread, then their poses on the engine's job system. Animators and rigs join
// when enabled and leave when disabled; one that joins during the pass starts on the next frame. An
// animator with an update interval above 1 advances every that many passes by the time gathered
// meanwhile.

#include <cstddef>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Engine.h"

namespace engine {

class Animator;
class HandRig;

class AnimatorSystem : public EngineExtension {
  public:
    explicit AnimatorSystem(Engine& engine);
    ~AnimatorSystem() override;

    static AnimatorSystem& Of(Engine& engine) { return engine.Extension<AnimatorSystem>(); }

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(HandRig& rig);
    void Remove(HandRig& rig);

    // One pass with the frame's scaled delta time; the engine calls it.
    void Update(float deltaTime);
    std::size_t AnimatorCount() const;
    // Room for `count` animators at once, made now (before a horde joins).
    void Reserve(std::size_t count);

  private:
    template <class T>
    void AddTo(std::vector<T*>& list, T& item);
    template <class T>
    void RemoveFrom(std::vector<T*>& list, T& item);
    template <class T>
    static void Compact(std::vector<T*>& list);

    Engine& owner;
    int hookId;
    bool holes = false;
    std::vector<Animator*> animators;
    std::vector<HandRig*> rigs;
    std::vector<Animator*> posing;     // this pass's animators to pose, in order
    std::vector<PoseScratch> scratch;  // one per job-system thread
};

}  // namespace engine
