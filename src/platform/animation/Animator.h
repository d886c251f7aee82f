#pragma once
// Plays an animator controller on its object: holds the parameter values, the layer weights
// and each layer's current state, runs the state behaviours, and poses the children that
// the controller's clips name. Runs once per frame after every OnFrame (FramePhase::Animate).
//
// One frame, layer by layer: on the first frame each layer enters its default state
// (OnStateEnter) and nothing else; on later frames the state's normalised time advances,
// then the first transition whose exit time and conditions hold (any-state ones first, then
// the state's own, in file order) switches the state: the triggers it tested are consumed,
// the old state's behaviours get OnStateExit, the new one's OnStateEnter; with no transition
// the current state's behaviours get OnStateUpdate. At most one transition per layer and
// frame. Then the pose is sampled and written to the children.
//
// Update interval (level of detail for models nobody looks at): with SetUpdateInterval(n),
// n > 1, the animator advances only every n-th frame, by the scaled time gathered since its
// last advance, so states, transitions and behaviours run at that rate; back at 1 it
// advances on the very next pass with everything gathered. With SetPoseWrites(false) (a model
// off screen) states, transitions and behaviours run and the pose is sampled as usual, but
// the pivots are left as they are; switched back on, the next advance writes the whole pose.
//
// Unknown parameter names (or a parameter used as the wrong type) give one error line per
// name and controller and are otherwise ignored. Without a usable controller (none, or one
// whose file was refused) the animator is inert: setters do nothing, getters give zero.
//
// Child layout the game's models follow (paths relative to the animator's object, which is
// the model, a direct child of the actor's root; each entry is a pivot whose geometry sits
// in children the clips do not name):
//     Hips                 pelvis, about 0.9 above the model's origin
//     Hips/Body            torso, pivot at the waist
//     Hips/Body/Head       pivot at the neck
//     Hips/Body/ArmL       left shoulder; the arm hangs along its local -Y
//     Hips/Body/ArmL/HandL left hand at the end of the arm (the soldier, for the hand rig)
//     Hips/Body/ArmL/ForearmL  left elbow (the zombies, whose clips bend it)
//     Hips/Body/ArmR       right shoulder
//     Hips/Body/ArmR/HandR, Hips/Body/ArmR/ForearmR
//     Hips/LegL            left hip joint; the leg hangs along its local -Y
//     Hips/LegL/ShinL      left knee; a positive X angle bends it back
//     Hips/LegR, Hips/LegR/ShinR
// Clip values apply on top of each child's rest pose, taken when the animator is created;
// with unrotated pivots a negative X angle swings a hanging limb forward (+Z). Hand IK
// targets and guns belong outside the posed arms (under the model or the actor's root).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/core/Component.h"

namespace engine {

class AnimatorSystem;

class Animator : public Behaviour {
    NF_COMPONENT(Animator)
  public:
    Animator();
    ~Animator() override;

    void Reflect(FieldVisitor& v) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    // As a new animator, keeping the room of its lists (the engine's recycling of clones).
    void RenewState();

    std::shared_ptr<AnimatorController> controller;

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    int layerCount() const;
    // -1 when the controller has no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    // Clamped to [0, 1]; an index out of range is ignored.
    void SetLayerWeight(int layerIndex, float weight);
    float GetLayerWeight(int layerIndex) const;
    // Before the first frame: the default state at time 0. Empty names when there is no
    // such layer or the animator is inert.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // True while the pose of that layer cross-fades after a transition with a duration.
    bool IsInTransition(int layerIndex) const;

    // No usable controller: nothing runs.
    bool IsInert() const;

    // This animator's first state behaviour of type T (any state, any layer), or nullptr.
    template <class T>
    T* GetBehaviour() const {
        Bind();
        for (const auto& behaviour : behaviours) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get())) {
                return typed;
            }
        }
        return nullptr;
    }

    // One frame of `deltaTime` scaled seconds: AdvanceStates, then Pose.
    void Advance(float deltaTime);

    // Frames between advances, at least 1 (every frame, the default).
    void SetUpdateInterval(int frames);
    int updateInterval() const { return interval; }
    // Whether advances write the pose to the pivots (the default).
    void SetPoseWrites(bool value) { writesPose = value; }
    bool posesWritten() const { return writesPose; }

  private:
    friend class AnimatorSystem;

    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    // What a layer's sample is made from: enough to make the same sample again.
    struct SampleInputs {
        int state = -1;     // -1: never sampled, the layer showed nothing
        float time = 0.0f;  // normalised, wrapped or clamped
        float x = 0.0f;     // blend parameters
        float y = 0.0f;
        float fade = 1.0f;  // cross-fade fraction, in [0, 1]
        bool fading = false;
    };
    struct LayerRuntime {
        int state = -1;  // -1 until the first frame enters the default state
        float normalizedTime = 0.0f;
        float weight = 1.0f;
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;  // 0: no cross-fade running
        SampleInputs sampled;       // of the last sample
        // fadeFrom already holds what the last sample showed (no sample since it was made).
        bool fadeFromShown = false;
    };
    // What a pose reads and writes for one pivot, kept together so a pass over the bones
    // walks one array, 64 bytes each; the pivot's transform is reached without going
    // through its object. Nothing was written while the written values are NaN (they differ
    // from every pose).
    struct Bone {
        Transform* pivot = nullptr;  // null once found destroyed; pivotRefs holds the handle
        Vec3 restPosition{0.0f};
        Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 writtenPosition{std::numeric_limits<float>::quiet_NaN()};
        Quat writtenRotation{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f, 0.0f};
    };

    // Builds the runtime for the current controller once (and again if it is replaced).
    bool Bind() const;
    void BindNow();
    ParameterValue* Value(std::string_view name, AnimatorParameterType type, const char* use);
    const ParameterValue* Value(std::string_view name, AnimatorParameterType type,
                                const char* use) const;
    std::string Describe() const;

    AnimatorStateInfo Info(int layerIndex) const;
    const AnimatorTransition* FindTransition(int layerIndex) const;
    bool Holds(const AnimatorTransition& transition, float normalizedTime) const;
    void Enter(int layerIndex);
    void Exit(int layerIndex);
    void UpdateState(int layerIndex);
    void CallBehaviours(int layerIndex, int kind);

    // The states part of Advance (transitions, behaviours); true when a pose is to follow.
    // The animator system runs it for every animator in order, then the poses, which write
    // only this animator's own fields and pivots, on its threads.
    bool AdvanceStates(float deltaTime);
    // Samples the layers into `scratch` and writes the pivots (unless pose writes are off).
    void Pose(PoseScratch& scratch);
    void FitScratch(PoseScratch& scratch) const;
    // Drops the bones whose pivots were destroyed. Cheap while nothing left this object's
    // subtree since every pivot was last seen alive below it.
    void CheckPivots();
    // Samples the layer into the scratch's shown block, keeping what it was made from.
    void SampleLayer(int layerIndex, PoseScratch& scratch);
    void SampleInto(std::size_t layer, const SampleInputs& in, LayerPose* out,
                    std::vector<BoneSample>& samples) const;
    // Before a cross-fade: what the layer showed at its last sample, into fadeFrom.
    void KeepShownForFade(std::size_t layer);

    // Cache hints for the animator system's pass, given a few animators ahead of the one it
    // advances: this object, then the arrays an advance reads, then the pivots it writes.
    void PrefetchSelf() const;
    void PrefetchArrays() const;
    void PrefetchPivots() const;

    // What a frame's pass reads of every animator comes first, behind the controller.
    std::shared_ptr<AnimatorController> bound;  // the controller the runtime was built for
    const Transform* model = nullptr;           // this object's, read each pose without the object
    bool hasBound = false;
    bool writesPose = true;
    // Every bone's pivot was alive and below this object when its detach count was
    // pivotsCheckedAt: until that count changes no pivot can have been destroyed.
    bool pivotsSettled = false;
    std::uint8_t pivotsCheckedAt = 0;
    int advancing = 0;  // inside Advance: the runtime is not rebuilt under its callers
    int interval = 1;
    int waitedFrames = 0;        // passes since the last advance
    float gatheredDelta = 0.0f;  // scaled seconds of those passes
    std::vector<ParameterValue> values;
    std::vector<LayerRuntime> layers;
    std::vector<Bone> bones;
    std::vector<LayerPose> fadeFrom;  // layer × bone: what it showed when its state changed
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    std::vector<Ref<GameObject>> pivotRefs;  // one per bone: tells whether its pivot lives

    AnimatorSystem* system = nullptr;
    int systemSlot = -1;
};

}  // namespace engine
