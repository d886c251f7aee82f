#pragma once
// Delayed calls, float tweens with easing, and sequences, advanced once per frame by scaled
// game time (FramePhase::Tween). A tween created during a frame first advances on the next
// frame, so a delayed call never runs inside the call that scheduled it. A tween with an
// owner is dropped without running once its owner is destroyed. Callbacks are stored in
// place (InlineCallback) and finished tweens are reused, so scheduling a delayed call with a
// small capture allocates nothing once the scheduler is warm.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/InlineCallback.h"
#include "platform/core/Object.h"

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine
};

float ApplyEase(Ease ease, float t);

// Handle to a scheduled tween or sequence; empty once it finished or was killed.
class TweenHandle {
  public:
    TweenHandle() = default;
    bool IsActive() const;
    void Kill();

    // Shared by a handle, its sequence and the scheduler; defined in TweenScheduler.cpp.
    struct State;

  private:
    friend class TweenScheduler;
    friend class Sequence;
    TweenHandle(std::weak_ptr<State> s, std::uint64_t serialNumber)
        : state(std::move(s)), serial(serialNumber) {}
    // The state, while it still belongs to this handle's tween (states are reused).
    std::shared_ptr<State> Lock() const;
    std::weak_ptr<State> state;
    std::uint64_t serial = 0;
};

// A sequence of steps run one after another after an optional start delay.
class Sequence {
  public:
    Sequence& AppendCallback(InlineCallback callback);
    Sequence& AppendInterval(float seconds);
    // Tweens a float from `from` to `to` over `duration` seconds, writing through `setter`.
    Sequence& AppendTween(float from, float to, float duration, Ease ease,
                          std::function<void(float)> setter);
    Sequence& SetDelay(float seconds);
    Sequence& SetOwner(Ref<Object> owner);
    Sequence& OnComplete(InlineCallback callback);
    TweenHandle handle() const;

  private:
    friend class TweenScheduler;
    explicit Sequence(std::shared_ptr<TweenHandle::State> s) : state(std::move(s)) {}
    std::shared_ptr<TweenHandle::State> state;
};

class TweenScheduler : public EngineExtension {
  public:
    explicit TweenScheduler(Engine& engine);
    ~TweenScheduler() override;

    // The scheduler of that engine, created (and hooked into its frame) on first use.
    static TweenScheduler& Of(Engine& engine) { return engine.Extension<TweenScheduler>(); }

    // An empty sequence that starts by itself; append steps before the next frame.
    Sequence CreateSequence();
    // Runs `callback` once, `delaySeconds` of scaled time from now.
    TweenHandle Delay(float delaySeconds, InlineCallback callback, Ref<Object> owner = {});
    // Tweens a float; `getter` is read when the tween starts (after its delay).
    TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration, Ease ease = Ease::Linear, Ref<Object> owner = {});

    // Advances every tween by `deltaSeconds`; the engine calls it once per frame.
    void Update(float deltaSeconds);
    std::size_t ActiveCount() const;
    void KillAll();

  private:
    // Advances one running state by `deltaSeconds`: its delay, then its steps; each callback
    // that comes due joins dueScratch with its time into the frame and the next `order`.
    void Advance(const std::shared_ptr<TweenHandle::State>& state, float deltaSeconds, int& order);
    // Runs dueScratch's callbacks in the order their times came due within the frame (ties:
    // the older tween first, then the order they came due in); a callback of a tween killed
    // or orphaned meanwhile is skipped, and an exception is logged.
    void RunDue();
    // Done states leave the active list; those only the scheduler still holds become spares.
    void Retire();

    Engine& owner;
    int hookId;
    std::uint64_t nextSerial = 1;
    std::vector<std::shared_ptr<TweenHandle::State>> active;
    std::vector<std::shared_ptr<TweenHandle::State>> added;
    // Finished states nobody else holds, reused by CreateSequence; made up front for a flood
    // of 20,000 zombies, whose blows under way at once (a delayed call each) pass 512.
    std::vector<std::shared_ptr<TweenHandle::State>> spare;
    static constexpr std::size_t kSpareStates = 2048;
    struct DueCallback;
    std::vector<DueCallback> dueScratch;
};

}  // namespace engine
