/*
 * Runs delayed calls and value tweens as sequences of steps, advanced once per frame by an engine
 * hook in the Tween phase. Builder calls append steps to a shared state, which waits in `added`
 * until the next Update moves it to `active`, so setters and callbacks can create sequences while
 * Update walks that list. Update applies tween values at once but queues callbacks, then runs the
 * queue in time order and retires ended states. Retired states are pooled for reuse, and a serial
 * per use tells one sequence from the next.
 */
#include "platform/tween/TweenScheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {

struct TweenHandle::State {
    struct Step {
        enum class Kind { Callback, Interval, Tween } kind;
        float duration = 0.0f;
        float from = 0.0f;
        float to = 0.0f;
        Ease ease = Ease::Linear;
        std::function<void(float)> setter;
        std::function<float()> getter;
        InlineCallback callback;
        bool begun = false;
    };

    std::uint64_t serial = 0;
    // Frame during which the tween was created (-1 between frames): that frame's time had
    // already passed when it was made, so it first advances on the next frame.
    int createdInFrame = -1;
    float delayLeft = 0.0f;
    Ref<Object> owner;
    // Separates a sequence that never had an owner from one whose owner is gone, since the
    // reference tests false in both cases.
    bool hasOwner = false;
    std::vector<Step> steps;
    std::size_t stepIndex = 0;
    // Seconds spent in the current step only; Advance sets it back to 0 when it moves to the next
    // step.
    float stepElapsed = 0.0f;
    InlineCallback onComplete;
    bool killed = false;
    bool finished = false;

    bool OwnerGone() const { return hasOwner && !owner; }
};

namespace {

using State = TweenHandle::State;

void Apply(State::Step& step, float t) {
    if (step.kind == State::Step::Kind::Tween && step.setter) {
        step.setter(step.from + (step.to - step.from) * ApplyEase(step.ease, t));
    }
}

}  // namespace

// One callback that came due in this Update. `offset` is how many seconds into the frame's delta
// it was reached. `callback` points into the state's steps or at its onComplete, so `state` is
// held here to keep that memory alive until the call is made.
struct TweenScheduler::DueCallback {
    float offset;
    std::uint64_t serial;
    int order;
    std::shared_ptr<State> state;
    InlineCallback* callback;
};

// Maps progress 0..1 to an eased 0..1, clamping the input first. The in-out curves join two halves
// at 0.5: InOutQuad gives 2 * 0.0625 = 0.125 at 0.25, and 1 - 0.25 / 2 = 0.875 at 0.75.
float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    }
    return t;
}

// Null once the state is freed or reused: reuse gives the state a new serial while the handle
// keeps its old one.
std::shared_ptr<TweenHandle::State> TweenHandle::Lock() const {
    auto s = state.lock();
    return s != nullptr && s->serial == serial ? s : nullptr;
}

bool TweenHandle::IsActive() const {
    auto s = Lock();
    return s != nullptr && !s->killed && !s->finished && !s->OwnerGone();
}

// Only sets a flag, so a callback may kill its own sequence: the steps stay in place until Retire,
// after the queue has run.
void TweenHandle::Kill() {
    if (auto s = Lock()) {
        s->killed = true;
    }
}

TweenHandle Sequence::handle() const {
    return TweenHandle(state, state->serial);
}

Sequence& Sequence::AppendCallback(InlineCallback callback) {
    State::Step step{State::Step::Kind::Callback};
    step.callback = std::move(callback);
    state->steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    State::Step step{State::Step::Kind::Interval};
    step.duration = std::max(seconds, 0.0f);
    state->steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::AppendTween(float from, float to, float duration, Ease ease,
                                std::function<void(float)> setter) {
    State::Step step{State::Step::Kind::Tween};
    step.from = from;
    step.to = to;
    step.duration = std::max(duration, 0.0f);
    step.ease = ease;
    step.setter = std::move(setter);
    state->steps.push_back(std::move(step));
    return *this;
}

Sequence& Sequence::SetDelay(float seconds) {
    state->delayLeft = std::max(seconds, 0.0f);
    return *this;
}

// Once set, an owner reference that tests false ends the sequence at its next Update, so passing
// an empty one here cancels it.
Sequence& Sequence::SetOwner(Ref<Object> owner) {
    state->owner = std::move(owner);
    state->hasOwner = true;
    return *this;
}

Sequence& Sequence::OnComplete(InlineCallback callback) {
    state->onComplete = std::move(callback);
    return *this;
}

TweenScheduler::TweenScheduler(Engine& engine) : owner(engine) {
    hookId = engine.AddHook(FramePhase::Tween, [this] { Update(owner.time().deltaTime); });
    // States ready for the delayed calls of a fight (a horde's blows land a moment after
    // each swing), so the first busy seconds allocate none.
    spare.reserve(kSpareStates);
    active.reserve(kSpareStates);
    dueScratch.reserve(kSpareStates);
    added.reserve(kSpareStates);
    for (std::size_t i = 0; i < kSpareStates; ++i) {
        auto state = std::make_shared<State>();
        state->steps.reserve(2);
        spare.push_back(std::move(state));
    }
}

TweenScheduler::~TweenScheduler() {
    owner.RemoveHook(hookId);
}

Sequence TweenScheduler::CreateSequence() {
    std::shared_ptr<State> state;
    if (!spare.empty()) {
        // A finished state keeps the room of its step list.
        state = std::move(spare.back());
        spare.pop_back();
        // The list is taken out before the reset because assigning a fresh State would discard its
        // reserved room; it goes back empty afterwards.
        std::vector<State::Step> steps = std::move(state->steps);
        steps.clear();
        *state = State{};
        state->steps = std::move(steps);
    } else {
        state = std::make_shared<State>();
    }
    state->serial = nextSerial++;
    state->createdInFrame = owner.InFrame() ? owner.time().frameCount : -1;
    added.push_back(state);
    return Sequence(state);
}

TweenHandle TweenScheduler::Delay(float delaySeconds, InlineCallback callback,
                                  Ref<Object> ownerRef) {
    Sequence sequence = CreateSequence();
    sequence.AppendCallback(std::move(callback)).SetDelay(delaySeconds);
    // An empty reference means no owner. Handing it to SetOwner would mark the sequence as
    // orphaned and it would never run.
    if (ownerRef) {
        sequence.SetOwner(std::move(ownerRef));
    }
    return sequence.handle();
}

TweenHandle TweenScheduler::To(std::function<float()> getter, std::function<void(float)> setter,
                               float to, float duration, Ease ease, Ref<Object> ownerRef) {
    Sequence sequence = CreateSequence();
    sequence.AppendTween(0.0f, to, duration, ease, std::move(setter));
    // The 0 given as start value above is a placeholder; Advance replaces it with the getter's
    // result when the step begins.
    sequence.state->steps.back().getter = std::move(getter);
    if (ownerRef) {
        sequence.SetOwner(std::move(ownerRef));
    }
    return sequence.handle();
}

void TweenScheduler::Update(float deltaSeconds) {
    for (auto& state : added) {
        active.push_back(std::move(state));
    }
    added.clear();

    dueScratch.clear();
    int order = 0;
    for (const auto& state : active) {
        if (state->killed || state->finished) {
            continue;
        }
        if (state->OwnerGone()) {
            state->killed = true;
            continue;
        }
        if (state->createdInFrame == owner.time().frameCount && owner.InFrame()) {
            continue;  // created during this frame: first advances on the next one
        }
        Advance(state, deltaSeconds, order);
    }
    // RunDue must come before Retire: emptying the queue drops its shared pointers, and Retire
    // pools only states with a single holder left.
    RunDue();
    Retire();
}

// Spends the frame's delta on the delay and then on as many steps as it covers. With a delta of
// 0.5, a delay of 0.125 and an interval of 0.25, the callback after them is queued at offset
// 0.375, and a following one-second tween gets the remaining 0.125, so t = 0.125.
void TweenScheduler::Advance(const std::shared_ptr<TweenHandle::State>& state, float deltaSeconds,
                             int& order) {
    float remaining = deltaSeconds;
    float offset = 0.0f;
    if (state->delayLeft > 0.0f) {
        if (remaining < state->delayLeft) {
            state->delayLeft -= remaining;
            return;
        }
        remaining -= state->delayLeft;
        offset += state->delayLeft;
        state->delayLeft = 0.0f;
    }
    while (state->stepIndex < state->steps.size()) {
        State::Step& step = state->steps[state->stepIndex];
        if (step.kind == State::Step::Kind::Callback) {
            // Queued rather than called, and the loop goes on, so a tween step after this callback
            // can already have set its value when the callback runs.
            dueScratch.push_back({offset, state->serial, order++, state, &step.callback});
            ++state->stepIndex;
            continue;
        }
        if (!step.begun) {
            step.begun = true;
            // Read after the delay and all earlier steps, so the tween starts from the value as it
            // is then, not as it was at creation.
            if (step.getter) {
                step.from = step.getter();
            }
        }
        const float left = step.duration - state->stepElapsed;
        // Strictly less, so a step that ends exactly now, or has zero duration, completes in this
        // pass with t = 1.
        if (remaining < left) {
            state->stepElapsed += remaining;
            Apply(step, step.duration > 0.0f ? state->stepElapsed / step.duration : 1.0f);
            return;  // this step goes on next frame
        }
        remaining -= left;
        offset += left;
        Apply(step, 1.0f);
        state->stepElapsed = 0.0f;
        ++state->stepIndex;
    }
    state->finished = true;
    if (state->onComplete) {
        dueScratch.push_back({offset, state->serial, order++, state, &state->onComplete});
    }
}

void TweenScheduler::RunDue() {
    // `order` is unique, so the order is total and a plain sort (which needs no buffer) gives
    // it.
    std::sort(dueScratch.begin(), dueScratch.end(), [](const DueCallback& a, const DueCallback& b) {
        if (a.offset != b.offset) {
            return a.offset < b.offset;
        }
        if (a.serial != b.serial) {
            return a.serial < b.serial;
        }
        return a.order < b.order;
    });
    for (DueCallback& call : dueScratch) {
        // Checked again at call time because an earlier callback in this same queue may have
        // killed the sequence or destroyed its owner.
        if ((call.state->killed && !call.state->finished) || call.state->OwnerGone()) {
            continue;
        }
        try {
            (*call.callback)();
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception in a delayed call: ") + e.what());
        }
    }
    dueScratch.clear();  // releases the states; the room stays for the next frame
}

void TweenScheduler::Retire() {
    std::size_t kept = 0;
    for (std::shared_ptr<State>& s : active) {
        if (!s->killed && !s->finished) {
            // Live states slide forward over ended ones, which keeps their relative order.
            active[kept++] = std::move(s);
        } else if (s.use_count() == 1) {
            // Nobody else shares this state, so it can be pooled. An ended state with another
            // holder is just dropped by the resize below and never reused under that holder.
            s->steps.clear();  // callbacks and their captures go now
            s->onComplete.Reset();
            s->owner.Reset();
            spare.push_back(std::move(s));
        }
    }
    active.resize(kept);
}

std::size_t TweenScheduler::ActiveCount() const {
    std::size_t n = added.size();
    for (const auto& s : active) {
        if (!s->killed && !s->finished) {
            ++n;
        }
    }
    return n;
}

// Marks without touching the lists, so it may be called from a setter or callback during Update; a
// later Retire removes the states.
void TweenScheduler::KillAll() {
    for (auto& s : active) {
        s->killed = true;
    }
    for (auto& s : added) {
        s->killed = true;
    }
}

}  // namespace engine
