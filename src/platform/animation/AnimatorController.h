#pragma once
// An animator controller asset (assets/animators/NAME.json): parameters with defaults,
// layers with default weights, and per layer a state machine of states (length, loop,
// speed, state behaviours, a procedural clip or a blend of clips) and transitions with
// conditions on parameters and exit times, from a state or from any state. A file that
// fails to load still gives a controller, with `loadError` set: animators using it stay inert.
//
// Full state paths are "<layer name>.<state name>"; layer 0 is called "Base Layer" unless
// the file names it, so its paths read "Base Layer.Locomotion".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/core/Asset.h"
#include "platform/core/Math.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If: bool true or trigger set; IfNot: bool false; Greater/Less: float or int against the
// threshold (strict); Equals/NotEqual: int against the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int target = -1;                            // state index in the layer
    std::vector<AnimatorCondition> conditions;  // all must hold; triggers among them are consumed
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised time the source state must have reached
    float duration = 0.0f;  // seconds over which the pose cross-fades; the state switch is instant
    bool canTransitionToSelf = false;  // any-state transitions only
};

// One clip of a blend, placed at a threshold (1D, x) or a point (2D).
struct AnimatorBlendMotion {
    Vec2 position{0.0f};
    int clip = -1;
};

struct AnimatorBehaviourEntry {
    StateBehaviourRegistry::Factory factory;
    std::unique_ptr<StateMachineBehaviour> prototype;  // holds the fields the file sets
};

struct AnimatorState {
    std::string name;
    std::string fullPath;
    float length = 1.0f;
    float speed = 1.0f;
    bool loop = false;
    int clip = -1;                             // a single clip, or -1
    int blendX = -1;                           // float parameter of a blend, or -1
    int blendY = -1;                           // second float parameter of a 2D blend, or -1
    std::vector<AnimatorBlendMotion> motions;  // 1D: sorted by threshold
    std::vector<AnimatorBehaviourEntry> behaviours;
    std::vector<AnimatorTransition> transitions;
    int behaviourOffset = 0;  // first index of this state's behaviours in an animator's list
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1.0f;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
};

class AnimatorController : public Asset {
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationClip> clips;
    std::vector<std::string> bones;  // child paths the clips pose, e.g. "Hips/Body/ArmL"
    int behaviourCount = 0;          // over all states of all layers
    std::string loadError;           // empty when the file loaded

    bool IsValid() const { return loadError.empty(); }
    // -1 when there is none.
    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;
    // A fresh instance of a state behaviour with the fields of its prototype.
    static std::unique_ptr<StateMachineBehaviour> Instantiate(const AnimatorBehaviourEntry& entry);
    // True the first time `key` is given: lets the animators of this controller report a bad
    // name or a missing child once, not once per animator and frame.
    bool FirstReport(std::string_view key) const;

  private:
    friend class Animator;
    // The room of the animators of this controller stepped on the calling thread (the animator
    // system gives each of its threads its own), so a crowd's pass keeps one hot block, not one
    // each.
    mutable PoseScratch scratch;
    mutable std::vector<std::string> reported;
};

}  // namespace engine
