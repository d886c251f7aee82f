/*
 * Runs a controller's state machines and turns the result into local poses of the child pivots.
 * Public calls go through Bind, which builds the runtime lists from the controller on first use
 * and again after a swap, so an index in the controller's data is also an index in those lists.
 * AdvanceStates moves each layer on and calls behaviours, then Pose samples the layers into a
 * scratch block, mixes them from the first layer up and writes the pivots whose pose changed.
 * AdvanceStates has to come first, because sampling indexes a layer's current state, which is -1
 * until the layer is entered. Cross-fades share fadeFrom: a transition stores there what the layer
 * last showed, and later samples blend away from it.
 */
#include "platform/animation/Animator.h"

// Sections, in order: names for log lines; lifecycle and binding to the controller
// (BindNow, Describe); parameters and triggers; layers and state info; transitions (Holds,
// FindTransition) and state behaviour calls (Enter, Exit, UpdateState); advancing the state
// machines (Advance, SetUpdateInterval); sampling layers into poses (SampleLayer,
// KeepShownForFade, SampleInto); posing the pivots (CheckPivots, Pose); prefetching.

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/animation/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// Selects the hook CallBehaviours runs; CallName maps the same values to the hook names used in
// log lines.
enum BehaviourCall { kEnter, kUpdate, kExit };

const char* CallName(int kind) {
    switch (kind) {
        case kEnter:
            return "OnStateEnter";
        case kUpdate:
            return "OnStateUpdate";
        default:
            return "OnStateExit";
    }
}

// Includes the article so that the message in Value reads as a sentence, such as "is a float, not
// an int".
const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "a float";
        case AnimatorParameterType::Int:
            return "an int";
        case AnimatorParameterType::Bool:
            return "a bool";
        case AnimatorParameterType::Trigger:
            return "a trigger";
    }
    // Reached only by a value outside the enumerators, since the switch returns for each of them.
    return "?";
}

}  // namespace

Animator::Animator() = default;

Animator::~Animator() {
    if (system != nullptr) {
        system->Remove(*this);
    }
}

void Animator::Reflect(FieldVisitor& v) {
    v("controller", controller);
}

// Binds at creation so that the rest poses are read before a clip has moved the children.
void Animator::OnCreate() {
    Bind();
}

void Animator::OnEnable() {
    AnimatorSystem::Of(engine()).Add(*this);
}

void Animator::OnDisable() {
    if (system != nullptr) {
        system->Remove(*this);
    }
}

// Leaves the system before the fields are reset, so the removal still sees this animator's old
// slot and lists. Clearing hasBound is what makes the next Bind rebuild everything, even if the
// same controller is assigned again.
void Animator::RenewState() {
    if (system != nullptr) {
        system->Remove(*this);
    }
    controller.reset();
    bound.reset();
    model = nullptr;
    hasBound = false;
    writesPose = true;
    pivotsSettled = false;
    pivotsCheckedAt = 0;
    advancing = 0;
    interval = 1;
    waitedFrames = 0;
    gatheredDelta = 0.0f;
    values.clear();
    layers.clear();
    bones.clear();
    fadeFrom.clear();
    behaviours.clear();
    pivotRefs.clear();
    systemSlot = -1;
}

// Rebuilds on first use and after the controller was swapped, but not while advancing is above
// zero: AdvanceStates then holds references into layers and into the bound controller. A swap made
// by a behaviour therefore takes effect at the first Bind after the advance. The result tells
// whether there is a usable controller; an unusable one still counts as bound, so it is not
// rebuilt on each call.
bool Animator::Bind() const {
    if (!hasBound || (bound != controller && advancing == 0)) {
        // Building the runtime does not change what the animator shows to its callers.
        const_cast<Animator*>(this)->BindNow();
    }
    return bound != nullptr && bound->IsValid();
}

void Animator::BindNow() {
    // Sharing ownership keeps the controller's data alive for the runtime even when the public
    // field is reassigned in the middle of an advance.
    bound = controller;
    hasBound = true;
    values.clear();
    layers.clear();
    behaviours.clear();
    bones.clear();
    pivotRefs.clear();
    pivotsSettled = false;
    model = &transform();
    fadeFrom.clear();
    // The lists were cleared above, so an inert animator has no layers, bones or behaviours left
    // from an earlier controller.
    if (bound == nullptr || !bound->IsValid()) {
        return;
    }
    const AnimatorController& c = *bound;
    for (const AnimatorParameter& p : c.parameters) {
        values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    for (const AnimatorLayer& layer : c.layers) {
        LayerRuntime runtime;
        runtime.weight = layer.defaultWeight;
        layers.push_back(runtime);
        // Behaviours of all layers and states go into one flat list, in layer, state and entry
        // order. CallBehaviours finds a state's run in it through behaviourOffset, so this order
        // has to match the one the offsets were counted in.
        for (const AnimatorState& state : layer.states) {
            for (const AnimatorBehaviourEntry& entry : state.behaviours) {
                behaviours.push_back(AnimatorController::Instantiate(entry));
            }
        }
    }
    for (const std::string& path : c.bones) {
        Bone bone;
        Ref<GameObject> pivotRef;
        if (Transform* child = transform().Find(path)) {
            pivotRef = &child->gameObject();
            bone.pivot = child;
            // The rest pose is what the child holds at this moment; Pose puts the clip values on
            // top of it.
            bone.restPosition = child->localPosition();
            bone.restRotation = child->localRotation();
        } else {
            // The key carries a "child " prefix, which sets these reports apart from the parameter
            // names that Value passes to the same FirstReport.
            if (c.FirstReport("child " + path)) {
                Log::Error(Describe() + ": no child \"" + path + "\" for the clips of " + c.path);
            }
        }
        // A missing child still gets an entry, with a null pivot that Pose skips. Without it, the
        // bone indices stored in the clips' channels would no longer match this list.
        bones.push_back(bone);
        pivotRefs.push_back(std::move(pivotRef));
    }
    // One entry per layer and bone, with layer l starting at l × bones.size(). It has to be sized
    // before FitScratch, which takes the size of the shown block from it.
    fadeFrom.resize(layers.size() * bones.size());
    FitScratch(c.scratch);
}

// Builds the path from the root down by putting each parent's name in front, for example
// "Root/Model (Animator)".
std::string Animator::Describe() const {
    std::string name = gameObject().name;
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        name = t->gameObject().name + "/" + name;
    }
    return name + " (Animator)";
}

// Common lookup behind the parameter setters and getters. It returns null when the animator is
// inert, the name is unknown or the type differs, which the callers turn into a no-op or a zero.
// The pointer leads into values and lasts only until the next rebuild, so it is used at once and
// not kept.
const Animator::ParameterValue* Animator::Value(std::string_view name, AnimatorParameterType type,
                                                const char* use) const {
    if (!Bind()) {
        return nullptr;
    }
    const int index = bound->FindParameter(name);
    // The message is only built the first time: a bad name set every frame costs a lookup.
    if (index < 0) {
        if (bound->FirstReport(name)) {
            Log::Error(Describe() + ": unknown parameter \"" + std::string(name) + "\" (" + use +
                       ") in " + bound->path);
        }
        return nullptr;
    }
    const AnimatorParameterType actual = bound->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        if (bound->FirstReport(name)) {
            Log::Error(Describe() + ": parameter \"" + std::string(name) + "\" is " +
                       TypeWord(actual) + ", not " + TypeWord(type) + " (" + use + ") in " +
                       bound->path);
        }
        return nullptr;
    }
    return &values[static_cast<std::size_t>(index)];
}

Animator::ParameterValue* Animator::Value(std::string_view name, AnimatorParameterType type,
                                          const char* use) {
    // as_const picks the const overload; without it this call would resolve to itself and recurse
    // without end.
    return const_cast<ParameterValue*>(std::as_const(*this).Value(name, type, use));
}

void Animator::SetFloat(std::string_view name, float value) {
    if (ParameterValue* v = Value(name, AnimatorParameterType::Float, "SetFloat")) {
        v->f = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const ParameterValue* v = Value(name, AnimatorParameterType::Float, "GetFloat");
    return v != nullptr ? v->f : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (ParameterValue* v = Value(name, AnimatorParameterType::Int, "SetInteger")) {
        v->i = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValue* v = Value(name, AnimatorParameterType::Int, "GetInteger");
    return v != nullptr ? v->i : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (ParameterValue* v = Value(name, AnimatorParameterType::Bool, "SetBool")) {
        v->b = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValue* v = Value(name, AnimatorParameterType::Bool, "GetBool");
    return v != nullptr && v->b;
}

// A trigger lives in the same b slot as a bool, so If and IfNot conditions test both alike. What
// sets it apart is that AdvanceStates clears it when a transition testing it fires.
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* v = Value(name, AnimatorParameterType::Trigger, "SetTrigger")) {
        v->b = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* v = Value(name, AnimatorParameterType::Trigger, "ResetTrigger")) {
        v->b = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const ParameterValue* v = Value(name, AnimatorParameterType::Trigger, "IsTriggerSet");
    return v != nullptr && v->b;
}

bool Animator::IsInert() const {
    return !Bind();
}

int Animator::layerCount() const {
    return Bind() ? static_cast<int>(layers.size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return Bind() ? bound->FindLayer(layerName) : -1;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    if (Bind() && layerIndex >= 0 && layerIndex < static_cast<int>(layers.size())) {
        layers[static_cast<std::size_t>(layerIndex)].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (Bind() && layerIndex >= 0 && layerIndex < static_cast<int>(layers.size())) {
        return layers[static_cast<std::size_t>(layerIndex)].weight;
    }
    return 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (!Bind() || layerIndex < 0 || layerIndex >= static_cast<int>(layers.size())) {
        return {};
    }
    return Info(layerIndex);
}

bool Animator::IsInTransition(int layerIndex) const {
    // fadeDuration doubles as the flag for a running cross-fade: AdvanceStates sets it back to 0
    // once the fade has run its length.
    return Bind() && layerIndex >= 0 && layerIndex < static_cast<int>(layers.size()) &&
           layers[static_cast<std::size_t>(layerIndex)].fadeDuration > 0.0f;
}

AnimatorStateInfo Animator::Info(int layerIndex) const {
    const LayerRuntime& runtime = layers[static_cast<std::size_t>(layerIndex)];
    const AnimatorLayer& layer = bound->layers[static_cast<std::size_t>(layerIndex)];
    // Before the layer is entered, its default state is reported at time 0, so callers get a valid
    // state even ahead of the first advance.
    const int index = runtime.state >= 0 ? runtime.state : layer.defaultState;
    const AnimatorState& state = layer.states[static_cast<std::size_t>(index)];
    AnimatorStateInfo info;
    info.fullPath = state.fullPath;
    info.shortName = state.name;
    info.normalizedTime = runtime.state >= 0 ? runtime.normalizedTime : 0.0f;
    info.length = state.length;
    info.speed = state.speed;
    info.loop = state.loop;
    return info;
}

// True when the exit time is reached and every condition passes; with neither of them the
// transition fires at the first check. The time is not wrapped for looping states, so an exit time
// of 0.9 holds from 0.9 onwards, at 1.3 as well, and not just near the end of each loop.
bool Animator::Holds(const AnimatorTransition& transition, float normalizedTime) const {
    if (transition.hasExitTime && normalizedTime < transition.exitTime) {
        return false;
    }
    for (const AnimatorCondition& c : transition.conditions) {
        const ParameterValue& v = values[static_cast<std::size_t>(c.parameter)];
        const bool isInt = bound->parameters[static_cast<std::size_t>(c.parameter)].type ==
                           AnimatorParameterType::Int;
        // Int parameters are compared as floats because the threshold is a float; for bools and
        // triggers this number plays no part, as If and IfNot read b.
        const float number = isInt ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v.b;
                break;
            case AnimatorConditionMode::IfNot:
                ok = !v.b;
                break;
            case AnimatorConditionMode::Greater:
                ok = number > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = number < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = number == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = number != c.threshold;
                break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Returns the first match, so file order is priority. The pointer leads into the bound controller,
// which stays in place because no rebuild happens during an advance. The layer must already have a
// state.
const AnimatorTransition* Animator::FindTransition(int layerIndex) const {
    const LayerRuntime& runtime = layers[static_cast<std::size_t>(layerIndex)];
    const AnimatorLayer& layer = bound->layers[static_cast<std::size_t>(layerIndex)];
    for (const AnimatorTransition& t : layer.anyState) {
        // Without this skip, an any-state transition whose conditions stay true would restart its
        // own target on every advance.
        if (t.target == runtime.state && !t.canTransitionToSelf) {
            continue;
        }
        if (Holds(t, runtime.normalizedTime)) {
            return &t;
        }
    }
    for (const AnimatorTransition& t :
         layer.states[static_cast<std::size_t>(runtime.state)].transitions) {
        if (Holds(t, runtime.normalizedTime)) {
            return &t;
        }
    }
    return nullptr;
}

// Works on the layer's current state, so the caller decides whose behaviours run: Exit has to come
// before runtime.state changes and Enter after it. All behaviours of one call get the same info,
// taken before the first of them runs.
void Animator::CallBehaviours(int layerIndex, int kind) {
    const LayerRuntime& runtime = layers[static_cast<std::size_t>(layerIndex)];
    const AnimatorState& state = bound->layers[static_cast<std::size_t>(layerIndex)]
                                     .states[static_cast<std::size_t>(runtime.state)];
    if (state.behaviours.empty()) {
        return;
    }
    const AnimatorStateInfo info = Info(layerIndex);
    const std::size_t first = static_cast<std::size_t>(state.behaviourOffset);
    for (std::size_t i = first; i < first + state.behaviours.size(); ++i) {
        StateMachineBehaviour& behaviour = *behaviours[i];
        try {
            switch (kind) {
                case kEnter:
                    behaviour.OnStateEnter(*this, info, layerIndex);
                    break;
                case kUpdate:
                    behaviour.OnStateUpdate(*this, info, layerIndex);
                    break;
                default:
                    behaviour.OnStateExit(*this, info, layerIndex);
                    break;
            }
        } catch (...) {
            // Reported like an exception from a component hook; the other behaviours and
            // the animator go on.
            const std::string step = std::string(behaviour.TypeName()) + "." + CallName(kind);
            if (HasEngine()) {
                // The bare throw rethrows the exception being handled, this time inside SafeCall;
                // it is valid only because this runs within the catch block.
                engine().SafeCall(*this, step.c_str(), [] { throw; });
            } else {
                Log::Error("Exception in " + step + " of " + Describe());
            }
        }
    }
}

void Animator::Enter(int layerIndex) {
    CallBehaviours(layerIndex, kEnter);
}

void Animator::Exit(int layerIndex) {
    CallBehaviours(layerIndex, kExit);
}

void Animator::UpdateState(int layerIndex) {
    CallBehaviours(layerIndex, kUpdate);
}

// Only grows the buffers, so animators of different sizes can share one scratch. fadeFrom already
// has the layer × bone size that the shown block needs.
void Animator::FitScratch(PoseScratch& scratch) const {
    if (scratch.samples.size() < bones.size()) {
        scratch.samples.resize(bones.size());
    }
    if (scratch.shown.size() < fadeFrom.size()) {
        scratch.shown.resize(fadeFrom.size());
    }
}

void Animator::Advance(float deltaTime) {
    if (AdvanceStates(deltaTime)) {
        // This scratch belongs to the controller and is shared by every animator bound to it, so
        // two of them must not use it at the same time. KeepShownForFade borrows its samples as
        // well, which puts AdvanceStates under the same rule.
        Pose(bound->scratch);
    }
}

// Layers run in index order and see each other's effects at once: a trigger consumed by layer 0 is
// already clear when layer 1 tests it, and a parameter set by a behaviour counts for the layers
// after it and for this frame's pose.
bool Animator::AdvanceStates(float deltaTime) {
    if (!Bind()) {
        return false;
    }
    // Blocks a rebuild by Bind from here on. The behaviours called below may use any public method
    // or replace the controller while the references taken in the loop are still in use.
    ++advancing;
    const std::size_t boneCount = bones.size();
    for (std::size_t l = 0; l < layers.size(); ++l) {
        const int layerIndex = static_cast<int>(l);
        const AnimatorLayer& layer = bound->layers[l];
        LayerRuntime& runtime = layers[l];
        // The first advance only enters the default state and its delta is dropped, so the first
        // pose shows the state at time 0.
        if (runtime.state < 0) {
            runtime.state = layer.defaultState;
            runtime.normalizedTime = 0.0f;
            Enter(layerIndex);
            continue;
        }
        const AnimatorState& state = layer.states[static_cast<std::size_t>(runtime.state)];
        // The length is in seconds at speed 1: a delta of 0.02 at speed 1.5 over a length of 0.6
        // adds 0.05. Time moves before FindTransition so that exit times are tested against the
        // current frame.
        runtime.normalizedTime += deltaTime * state.speed / state.length;
        if (runtime.fadeDuration > 0.0f) {
            // The fade runs in scaled seconds and does not depend on the state's speed.
            runtime.fadeElapsed += deltaTime;
            if (runtime.fadeElapsed >= runtime.fadeDuration) {
                runtime.fadeDuration = 0.0f;
            }
        }
        const AnimatorTransition* transition = FindTransition(layerIndex);
        if (transition == nullptr) {
            UpdateState(layerIndex);
            continue;
        }
        // Triggers are cleared before any behaviour is called, so one set again in OnStateExit or
        // OnStateEnter stays set for a later check. Only the conditions of the transition that
        // fired are consumed.
        for (const AnimatorCondition& c : transition->conditions) {
            if (bound->parameters[static_cast<std::size_t>(c.parameter)].type ==
                AnimatorParameterType::Trigger) {
                values[static_cast<std::size_t>(c.parameter)].b = false;
            }
        }
        Exit(layerIndex);
        // A transition without a duration, or an animator without bones, cuts straight to the
        // target and ends any fade still running.
        if (transition->duration > 0.0f && boneCount > 0) {
            // Has to precede the next sample of this layer, which would overwrite the inputs it
            // was last shown with. With fadeElapsed at 0, this frame still shows the old pose in
            // full; 0.05 seconds into a 0.2 second fade the new state counts for 0.25.
            KeepShownForFade(l);
            runtime.fadeElapsed = 0.0f;
            runtime.fadeDuration = transition->duration;
        } else {
            runtime.fadeDuration = 0.0f;
        }
        runtime.state = transition->target;
        runtime.normalizedTime = 0.0f;
        Enter(layerIndex);
    }
    --advancing;
    return boneCount > 0;
}

void Animator::SetUpdateInterval(int frames) {
    frames = std::max(frames, 1);
    // Repeating the current interval must not touch waitedFrames, or a caller that sets it every
    // frame would keep restarting the wait.
    if (frames == interval) {
        return;
    }
    interval = frames;
    // Animators slowed down together spread their advances over the frames.
    waitedFrames = systemSlot >= 0 ? systemSlot % interval : 0;
}

// Gathers everything the sample depends on into SampleInputs and stores that, so that
// KeepShownForFade can repeat the sample later, after parameters and state time have moved on.
void Animator::SampleLayer(int layerIndex, PoseScratch& scratch) {
    const std::size_t l = static_cast<std::size_t>(layerIndex);
    LayerRuntime& runtime = layers[l];
    const AnimatorState& state = bound->layers[l].states[static_cast<std::size_t>(runtime.state)];
    SampleInputs in;
    in.state = runtime.state;
    // A looping state keeps the fractional part, so 2.3 becomes 0.3 and, when played backwards,
    // -0.25 becomes 0.75. Other states hold their first or last pose.
    in.time = state.loop ? runtime.normalizedTime - std::floor(runtime.normalizedTime)
                         : std::clamp(runtime.normalizedTime, 0.0f, 1.0f);
    if (state.clip < 0 && !state.motions.empty()) {
        in.x = values[static_cast<std::size_t>(state.blendX)].f;
        if (state.blendY >= 0) {
            in.y = values[static_cast<std::size_t>(state.blendY)].f;
        }
    }
    in.fading = runtime.fadeDuration > 0.0f;
    in.fade = in.fading ? std::clamp(runtime.fadeElapsed / runtime.fadeDuration, 0.0f, 1.0f) : 1.0f;
    runtime.sampled = in;
    // The layer now shows something newer than fadeFrom, so the next fade has to sample its
    // starting pose again.
    runtime.fadeFromShown = false;
    // Each layer has its own row in the shown block, while samples is working space that the next
    // layer overwrites.
    SampleInto(l, in, scratch.shown.data() + l * bones.size(), scratch.samples);
}

void Animator::KeepShownForFade(std::size_t layer) {
    LayerRuntime& runtime = layers[layer];
    // A layer at weight 0 is not sampled, so it can change state twice with no sample in between.
    // Then fadeFrom already holds the right start; sampling again would blend it with itself.
    if (runtime.fadeFromShown) {
        return;
    }
    // The same inputs give the same sample: nothing per frame has to keep what was shown.
    LayerPose* out = fadeFrom.data() + layer * bones.size();
    // A layer that was never sampled showed nothing, so the fade starts from zero weights and the
    // new state eases in.
    if (runtime.sampled.state < 0) {
        std::fill_n(out, bones.size(), LayerPose{});
    } else {
        SampleInto(layer, runtime.sampled, out, bound->scratch.samples);
    }
    runtime.fadeFromShown = true;
}

// Pure function of the inputs, the clips and this layer's row of fadeFrom, which is read only
// while fading. It first sums the weighted clip values per bone, then divides by the weights and
// applies the fade. samples must already hold at least one entry per bone.
void Animator::SampleInto(std::size_t l, const SampleInputs& in, LayerPose* out,
                          std::vector<BoneSample>& samples) const {
    const AnimatorState& state = bound->layers[l].states[static_cast<std::size_t>(in.state)];
    const std::vector<AnimationClip>& clips = bound->clips;
    const float t = in.time;
    const std::size_t boneCount = bones.size();
    std::fill_n(samples.begin(), boneCount, BoneSample{});
    const auto& motions = state.motions;
    if (state.clip >= 0) {
        clips[static_cast<std::size_t>(state.clip)].Accumulate(t, 1.0f, samples);
    } else if (!motions.empty() && state.blendY < 0) {
        const float x = in.x;
        auto clipOf = [&](std::size_t i) -> const AnimationClip& {
            return clips[static_cast<std::size_t>(motions[i].clip)];
        };
        if (x <= motions.front().position.x) {
            clipOf(0).Accumulate(t, 1.0f, samples);
        } else if (x >= motions.back().position.x) {
            clipOf(motions.size() - 1).Accumulate(t, 1.0f, samples);
        } else {
            // Looks for the pair with position k <= x < position k + 1. The end checks above
            // guarantee that a later position lies beyond x, which stops the loop, and since b is
            // greater than x, b - a cannot be zero. With motions at 0, 2 and 6, x = 3 gives k = 1
            // and f = 0.25, so weights of 0.75 and 0.25.
            std::size_t k = 0;
            while (motions[k + 1].position.x <= x) {
                ++k;
            }
            const float a = motions[k].position.x;
            const float b = motions[k + 1].position.x;
            const float f = (x - a) / (b - a);
            clipOf(k).Accumulate(t, 1.0f - f, samples);
            clipOf(k + 1).Accumulate(t, f, samples);
        }
    } else if (!motions.empty()) {
        // 2D: inverse squared distance weights; a motion right at the point takes it all.
        const Vec2 q(in.x, in.y);
        float sum = 0.0f;
        std::size_t exact = motions.size();
        for (std::size_t i = 0; i < motions.size(); ++i) {
            const Vec2 d = q - motions[i].position;
            const float d2 = d.x * d.x + d.y * d.y;
            // The limit is on the squared distance, so it means closer than 0.0001. It keeps the
            // division below away from zero; the partly built sum is not used in that case.
            if (d2 < 1e-8f) {
                exact = i;
                break;
            }
            sum += 1.0f / d2;
        }
        for (std::size_t i = 0; i < motions.size(); ++i) {
            const Vec2 d = q - motions[i].position;
            // Dividing by the sum makes the weights add up to 1: motions at distances 1 and 2 give
            // 1 and 0.25, so 0.8 and 0.2.
            const float w = exact < motions.size() ? (i == exact ? 1.0f : 0.0f)
                                                   : (1.0f / (d.x * d.x + d.y * d.y)) / sum;
            clips[static_cast<std::size_t>(motions[i].clip)].Accumulate(t, w, samples);
        }
    }

    const bool fading = in.fading;
    const float f = in.fade;
    for (std::size_t b = 0; b < boneCount; ++b) {
        const BoneSample& s = samples[b];
        // Built in locals and stored field by field: a whole LayerPose copied from the stack
        // is read back in pieces other than those it was written in, which stalls.
        Vec3 position(0.0f);
        float positionWeight = 0.0f;
        Quat rotation = Identity();
        float rotationWeight = 0.0f;
        // A weight of exactly 1 (one clip, or a blend's two summing to it) divides by
        // nothing: the sums are the values as they are.
        if (s.positionWeight > 0.0f) {
            // A clip of the blend may have no keys for this bone. If the only one that does has
            // weight 0.25 and value 4, the sum is 1; dividing gives back the full 4, and the 0.25
            // lives on as the weight Pose applies.
            position = s.positionWeight == 1.0f ? s.position : s.position / s.positionWeight;
            // Rounding can bring the summed weights slightly above 1.
            positionWeight = std::min(s.positionWeight, 1.0f);
        }
        if (s.rotationWeight > 0.0f) {
            // Clips of one state are mixed as Euler angles and converted once here; quaternion
            // blending is left to fades and layers.
            rotation = FromEuler(s.rotationWeight == 1.0f ? s.euler : s.euler / s.rotationWeight);
            rotationWeight = std::min(s.rotationWeight, 1.0f);
        }
        if (fading) {
            // Premultiplied blend, so a child only one side poses eases in or out in place.
            // (Read whole before the pose is stored: out may be fadeFrom itself.)
            const LayerPose& from = fadeFrom[l * boneCount + b];
            // If the old state has x = 2 at weight 1 and the new one has no position, f = 0.25
            // gives weight 0.75 and position 2 × 0.75 / 0.75 = 2. The offset stays put and only
            // its weight fades.
            const float pw = Lerp(from.positionWeight, positionWeight, f);
            if (pw > 0.0f) {
                position = (from.position * from.positionWeight * (1.0f - f) +
                            position * positionWeight * f) /
                           pw;
            }
            positionWeight = pw;
            // Slerp only makes sense when both sides have a rotation. Otherwise the one that
            // exists is kept as it is, and the weight below eases it in or out.
            if (from.rotationWeight > 0.0f && rotationWeight > 0.0f) {
                rotation = Slerp(from.rotation, rotation, f);
            } else if (from.rotationWeight > 0.0f) {
                rotation = from.rotation;
            }
            rotationWeight = Lerp(from.rotationWeight, rotationWeight, f);
        }
        LayerPose& pose = out[b];
        pose.position = position;
        pose.positionWeight = positionWeight;
        pose.rotation = rotation;
        pose.rotationWeight = rotationWeight;
    }
}

// Must run before Pose touches the pivots, since bone.pivot is a plain pointer that says nothing
// about the object's life. The full pass is skipped while the subtree's detach count equals the
// one of the last settled check.
void Animator::CheckPivots() {
    const Transform& self = *model;
    const std::uint8_t detaches = self.detachesBelow();
    if (pivotsSettled && detaches == pivotsCheckedAt) {
        return;
    }
    // A pivot moved out of this subtree could be destroyed without this object hearing of
    // it: while one is, every pose checks again.
    bool settled = detaches != Transform::kDetachesUnknown;
    for (std::size_t b = 0; b < bones.size(); ++b) {
        Bone& bone = bones[b];
        if (bone.pivot == nullptr) {
            continue;
        }
        // The handle is asked before the pointer is followed. A destroyed pivot is dropped for
        // good, while its entry stays so that the bone indices still match.
        if (pivotRefs[b].Get() == nullptr) {
            bone.pivot = nullptr;
            continue;
        }
        if (!bone.pivot->IsChildOf(self)) {
            settled = false;
        }
    }
    pivotsSettled = settled;
    pivotsCheckedAt = detaches;
}

void Animator::Pose(PoseScratch& scratch) {
    const std::size_t boneCount = bones.size();
    if (boneCount == 0) {
        return;
    }
    // Comes before the pointer into scratch.shown is taken, because growing the vector can move
    // its storage.
    FitScratch(scratch);
    // Sampled whatever is shown: a cross-fade starts from what the layer showed last.
    for (std::size_t l = 0; l < layers.size(); ++l) {
        if (layers[l].weight > 0.0f) {
            SampleLayer(static_cast<int>(l), scratch);
        }
    }
    // Leaves before the written values are touched, so they go on describing what was last put on
    // the pivots. Once writes are back on, the comparison below finds every bone that differs.
    if (!writesPose) {
        return;
    }
    const LayerPose* shown = scratch.shown.data();
    CheckPivots();
    for (std::size_t b = 0; b < boneCount; ++b) {
        Bone& bone = bones[b];
        if (bone.pivot == nullptr) {
            continue;
        }
        Vec3 offset(0.0f);
        Quat turn = Identity();
        for (std::size_t l = 0; l < layers.size(); ++l) {
            const float w = layers[l].weight;
            // Layers at weight 0 were not sampled above, so their rows in the shared scratch may
            // hold another animator's pose.
            if (w <= 0.0f) {
                continue;
            }
            const LayerPose& pose = shown[l * boneCount + b];
            // A layer shown in full replaces what the layers below it gave.
            if (pose.positionWeight > 0.0f) {
                const float amount = std::min(w * pose.positionWeight, 1.0f);
                // Layers are mixed in index order: if layer 0 gives x = 4 in full and layer 1
                // gives 2 at weight 0.5, the offset ends at 3.
                offset = amount >= 1.0f ? pose.position : Lerp(offset, pose.position, amount);
            }
            if (pose.rotationWeight > 0.0f) {
                const float amount = std::min(w * pose.rotationWeight, 1.0f);
                turn = amount >= 1.0f ? pose.rotation : Slerp(turn, pose.rotation, amount);
            }
        }
        const Vec3 position = bone.restPosition + offset;
        // The clip's rotation is applied first, within the frame of the rest rotation.
        const Quat rotation = bone.restRotation * turn;
        // Unchanged poses are not rewritten: a still model does not dirty its transforms.
        const bool movedPosition = position != bone.writtenPosition;
        const bool turned = rotation != bone.writtenRotation;
        if (!movedPosition && !turned) {
            continue;
        }
        Transform& pivot = *bone.pivot;
        if (movedPosition) {
            pivot.SetLocalPosition(position);
        }
        if (turned) {
            pivot.SetLocalRotation(rotation);
        }
        bone.writtenPosition = position;
        bone.writtenRotation = rotation;
    }
}

namespace {

// Asks for the cache lines of [first, first + count) ahead of their use.
template <class T>
void PrefetchRange(const T* first, std::size_t count, bool forWrite) {
    const char* begin = reinterpret_cast<const char*>(first);
    const char* end = begin + count * sizeof(T);
    for (const char* p = begin; p < end; p += 64) {
        // The builtin needs its read or write argument as a compile-time constant, hence two calls
        // rather than passing forWrite on.
        if (forWrite) {
            __builtin_prefetch(p, 1);
        } else {
            __builtin_prefetch(p, 0);
        }
    }
}

}  // namespace

void Animator::PrefetchSelf() const {
    // The fields a pass reads, not the handles and the system's bookkeeping behind them.
    const char* begin = reinterpret_cast<const char*>(this);
    // The range ends where pivotRefs begins, so it relies on the order of the members: a field
    // that a pass reads has to be declared before pivotRefs to be covered.
    PrefetchRange(
        begin, static_cast<std::size_t>(reinterpret_cast<const char*>(&pivotRefs) - begin), true);
}

void Animator::PrefetchArrays() const {
    // Layers and bones are hinted for writing because an advance updates the state times and the
    // written poses; parameter values are mostly read.
    PrefetchRange(layers.data(), layers.size(), true);
    PrefetchRange(values.data(), values.size(), false);
    PrefetchRange(bones.data(), bones.size(), true);
}

// Reads the bones array itself to find the pivots, so it pays off only once the hints of
// PrefetchArrays have had time to land.
void Animator::PrefetchPivots() const {
    // A pivot destroyed meanwhile is only hinted at, never read; Pose checks first.
    for (const Bone& bone : bones) {
        if (bone.pivot != nullptr) {
            bone.pivot->PrefetchForWrite();
        }
    }
}

}  // namespace engine
