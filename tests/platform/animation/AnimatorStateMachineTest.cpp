// The animator's state machine: parameters and triggers, transition conditions, exit times,
// any-state transitions, state behaviour calls and fields, layers and state paths.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/core/Log.h"

namespace nftest {
namespace {

using engine::Animator;
using Strings = std::vector<std::string>;

// Drives an animator built from inline JSON frame by frame and checks three outputs: the current
// state's path, the parameter values and the journal that Recorder behaviours write. Each test
// parses a controller, spawns an animator on it, sets parameters, then steps the engine. A
// parameter set between steps is acted on in the next step, and the first step only enters the
// default states. The frame that enters a state adds no time to it, and the frame counts below
// rely on that. Thrower is the one behaviour defined here, for the test of exceptions.
class Thrower : public engine::StateMachineBehaviour {
    NF_STATE_BEHAVIOUR(Thrower)
  public:
    // Only the update throws, so the frame that enters the state passes without an error.
    void OnStateUpdate(Animator&, const engine::AnimatorStateInfo&, int) override {
        throw std::runtime_error("boom");
    }
};

class AnimatorStateMachineTest : public AnimationTest {
  protected:
    // Copies the path into a string of its own, since the state info it is read from is a
    // temporary. The result joins layer and state name, such as "Base Layer.A".
    std::string State(const Animator& a, int layer = 0) {
        return std::string(a.GetCurrentAnimatorStateInfo(layer).fullPath);
    }
};

// A -> B on the trigger Go; B -> A when its 0.5 s clip has run (dt 1/16: exact sums).
const char* kTwoStates = R"({
  "parameters": [
    {"name": "Go", "type": "trigger"},
    {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "Grounded", "type": "bool", "default": true},
    {"name": "Count", "type": "int", "default": 3}
  ],
  "layers": [{"name": "Base Layer", "states": [
    {"name": "A", "loop": true, "behaviours": [{"type": "Recorder", "label": "a"}],
     "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
    {"name": "B", "length": 0.5, "behaviours": [{"type": "Recorder", "label": "b"}],
     "transitions": [{"to": "A", "exitTime": 1}]}
  ]}]
})";
// 1/16 has an exact binary form, so eight frames add up to exactly 0.5 s, the length of B. A step
// such as 0.02 would round and could move an exit by a frame.
constexpr float kDt = 0.0625f;

// Follows one trigger through four situations: set before entry, set in a state that ignores it,
// consumed by a transition, and reset before any frame sees it.
TEST_F(AnimatorStateMachineTest, TriggersStaySetUntilATransitionConsumesThem) {
    Animator& a = Spawn(Parse(kTwoStates));
    // The defaults of the file can be read before any frame has run.
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
    EXPECT_TRUE(a.GetBool("Grounded"));
    EXPECT_EQ(a.GetInteger("Count"), 3);
    EXPECT_FALSE(a.IsTriggerSet("Go"));

    // Set before the first frame: that frame only enters the default state.
    a.SetTrigger("Go");
    t.Step(1, kDt);
    EXPECT_EQ(State(a), "Base Layer.A");
    EXPECT_TRUE(a.IsTriggerSet("Go"));
    // The second frame is the first that tests A's transitions. Taking one clears the trigger that
    // its condition named.
    t.Step(1, kDt);
    EXPECT_EQ(State(a), "Base Layer.B");
    EXPECT_FALSE(a.IsTriggerSet("Go"));

    // B tests no trigger: Go set during B waits and fires as soon as A is back.
    a.SetTrigger("Go");
    // Seven frames make 0.4375 s, or 0.875 of the clip, which is still short of exit time 1.
    t.Step(7, kDt);
    EXPECT_EQ(State(a), "Base Layer.B");
    EXPECT_TRUE(a.IsTriggerSet("Go"));
    // The eighth frame reaches 0.5 s and B exits. The trigger is not tested in that same frame, so
    // A shows for one frame before Go fires.
    t.Step(1, kDt);
    EXPECT_EQ(State(a), "Base Layer.A");
    t.Step(1, kDt);
    EXPECT_EQ(State(a), "Base Layer.B");
    EXPECT_FALSE(a.IsTriggerSet("Go"));

    // A full run of B again, which leads back to A with no trigger pending.
    t.Step(8, kDt);
    ASSERT_EQ(State(a), "Base Layer.A");
    a.SetTrigger("Go");
    a.ResetTrigger("Go");
    // Had the reset failed, the first of these frames would have moved to B.
    t.Step(3, kDt);
    EXPECT_EQ(State(a), "Base Layer.A");
}

// Six faulty calls must leave two log lines: one for the unknown name and one for the mistyped
// one.
TEST_F(AnimatorStateMachineTest, UnknownOrMistypedParametersLogOneLinePerName) {
    Animator& a = Spawn(Parse(kTwoStates));
    engine::LogCapture log;
    a.SetFloat("Nope", 1.0f);
    a.SetFloat("Nope", 2.0f);
    // Reading an unknown float gives 0, not the value that was just passed to SetFloat.
    EXPECT_EQ(a.GetFloat("Nope"), 0.0f);
    // A different setter with the same unknown name adds no line, so the report is kept per name
    // and not per call type.
    a.SetTrigger("Nope");
    a.SetBool("Speed", true);  // a float
    a.SetBool("Speed", true);
    t.Step(2, kDt);
    // The lines keep the order of the first faults, and each names the setter that met the fault
    // first.
    ASSERT_EQ(log.errors.size(), 2u);
    EXPECT_EQ(log.errors[0],
              "Actor/Model (Animator): unknown parameter \"Nope\" (SetFloat) in animators/Test");
    EXPECT_EQ(log.errors[1],
              "Actor/Model (Animator): parameter \"Speed\" is a float, not a bool (SetBool) in "
              "animators/Test");
    // The refused SetBool left the float at its default.
    EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 0.5f);
}

// One row of the condition table: the JSON for the parameters and for the conditions, the change
// made before the first frame, and whether A must have moved to B.
struct ConditionCase {
    const char* parameters;
    const char* conditions;
    std::function<void(Animator&)> set;
    bool moves;
};

// Each threshold is tried on both sides or at equality. 0.5 is exact in a float, so the equal rows
// really compare equal values and show that Greater and Less exclude the threshold.
TEST_F(AnimatorStateMachineTest, ConditionsCompareParametersStrictly) {
    // No defaults are given. The rows that set nothing depend on B starting false and T starting
    // unset.
    const char* kAll = R"([{"name": "F", "type": "float"}, {"name": "I", "type": "int"},
                          {"name": "B", "type": "bool"}, {"name": "T", "type": "trigger"}])";
    const ConditionCase cases[] = {
        {kAll, R"([{"parameter": "F", "mode": "Greater", "threshold": 0.5}])",
         [](Animator& a) { a.SetFloat("F", 0.6f); }, true},
        {kAll, R"([{"parameter": "F", "mode": "Greater", "threshold": 0.5}])",
         [](Animator& a) { a.SetFloat("F", 0.5f); }, false},
        {kAll, R"([{"parameter": "F", "mode": "Less", "threshold": 0.5}])",
         [](Animator& a) { a.SetFloat("F", 0.4f); }, true},
        {kAll, R"([{"parameter": "F", "mode": "Less", "threshold": 0.5}])",
         [](Animator& a) { a.SetFloat("F", 0.5f); }, false},
        {kAll, R"([{"parameter": "I", "mode": "Equals", "threshold": 2}])",
         [](Animator& a) { a.SetInteger("I", 2); }, true},
        {kAll, R"([{"parameter": "I", "mode": "Equals", "threshold": 2}])",
         [](Animator& a) { a.SetInteger("I", 3); }, false},
        {kAll, R"([{"parameter": "I", "mode": "NotEqual", "threshold": 2}])",
         [](Animator& a) { a.SetInteger("I", 2); }, false},
        {kAll, R"([{"parameter": "I", "mode": "NotEqual", "threshold": 2}])",
         [](Animator& a) { a.SetInteger("I", 3); }, true},
        {kAll, R"([{"parameter": "I", "mode": "Greater", "threshold": 1}])",
         [](Animator& a) { a.SetInteger("I", 2); }, true},
        {kAll, R"([{"parameter": "B", "mode": "If"}])", [](Animator& a) { a.SetBool("B", true); },
         true},
        {kAll, R"([{"parameter": "B", "mode": "If"}])", [](Animator&) {}, false},
        {kAll, R"([{"parameter": "B", "mode": "IfNot"}])", [](Animator&) {}, true},
        {kAll, R"([{"parameter": "B", "mode": "IfNot"}])",
         [](Animator& a) { a.SetBool("B", true); }, false},
        {kAll, R"([{"parameter": "T", "mode": "If"}])", [](Animator& a) { a.SetTrigger("T"); },
         true},
        {kAll, R"([{"parameter": "T", "mode": "If"}])", [](Animator&) {}, false},
        // Every condition of a transition must hold.
        {kAll, R"([{"parameter": "F", "mode": "Greater", "threshold": 0},
                   {"parameter": "B", "mode": "If"}])",
         [](Animator& a) { a.SetFloat("F", 1.0f); }, false},
        {kAll, R"([{"parameter": "F", "mode": "Greater", "threshold": 0},
                   {"parameter": "B", "mode": "If"}])",
         [](Animator& a) {
             // The same two conditions as in the row before, which set F alone and had to stay in
             // A.
             a.SetFloat("F", 1.0f);
             a.SetBool("B", true);
         },
         true},
    };
    for (const ConditionCase& c : cases) {
        // Splices the row into a controller with looping states and no exit times, so the
        // conditions alone decide whether A is left.
        const std::string json = std::string(R"({"parameters": )") + c.parameters +
                                 R"(, "layers": [{"states": [
              {"name": "A", "loop": true, "transitions": [{"to": "B", "conditions": )" +
                                 c.conditions + R"(}]}, {"name": "B", "loop": true}]}]})";
        Animator& a = Spawn(Parse(json));
        c.set(a);
        // One frame enters A and the second may take the transition. The third shows that the
        // result holds, as B has no way out.
        t.Step(3, kDt);
        // The layer has no name in the JSON, yet its path begins with "Base Layer", the name it
        // gets by default.
        EXPECT_EQ(State(a), c.moves ? "Base Layer.B" : "Base Layer.A") << c.conditions;
    }
}

// Hit can be reached both from Idle by trigger and from any state while Stunned is true, so one
// controller covers the priority and the re-entry rule.
TEST_F(AnimatorStateMachineTest, AnyStateTransitionsComeFirstAndDoNotReenterTheirTarget) {
    Animator& a = Spawn(Parse(R"({
      "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Die", "type": "trigger"},
                     {"name": "Stunned", "type": "bool"}],
      "layers": [{"states": [
        {"name": "Idle", "loop": true,
         "transitions": [{"to": "Hit", "conditions": [{"parameter": "Hit", "mode": "If"}]}]},
        {"name": "Hit", "length": 0.5, "behaviours": [{"type": "Recorder", "label": "hit"}],
         "transitions": [{"to": "Idle", "exitTime": 1}]},
        {"name": "Dead"}],
       "anyState": [
        {"to": "Dead", "conditions": [{"parameter": "Die", "mode": "If"}]},
        {"to": "Hit", "conditions": [{"parameter": "Stunned", "mode": "If"}]}]}]
    })"));
    // Enters Idle first, because the entry frame takes no transition.
    t.Step(1, kDt);
    a.SetTrigger("Hit");
    t.Step(1, kDt);
    ASSERT_EQ(State(a), "Base Layer.Hit");
    // On the frame Hit's clip ends, Die wins over its exit-time transition.
    t.Step(7, kDt);
    // 0.4375 s of the 0.5 s clip have run, so the next frame is the one on which the exit time is
    // due.
    EXPECT_EQ(State(a), "Base Layer.Hit");
    // On the next frame both ways out of Hit are open. Ending in Dead rather than Idle proves that
    // the any-state list is tried first.
    a.SetTrigger("Die");
    t.Step(1, kDt);
    EXPECT_EQ(State(a), "Base Layer.Dead");
    // An any-state transition consumes its trigger just as a state's own transition does.
    EXPECT_FALSE(a.IsTriggerSet("Die"));

    // A bool that stays true leads into Hit once, not again on every frame.
    AnimJournal().clear();
    // Dead has no transitions of its own, so only the any-state list can lead out of it.
    a.SetBool("Stunned", true);
    // One frame enters Hit and three update it. These add up to 0.1875 s, too short for the exit
    // time to interfere.
    t.Step(4, kDt);
    EXPECT_EQ(State(a), "Base Layer.Hit");
    // A single enter line followed by updates shows that the state was not restarted. A re-entry
    // would add exit and enter lines or replace the updates.
    EXPECT_EQ(AnimJournal(), (Strings{"hit.enter Hit L0", "hit.update Hit L0", "hit.update Hit L0",
                                      "hit.update Hit L0"}));
}

// Checks the order of calls across two layers, then the fields that each behaviour instance reads
// from the file.
TEST_F(AnimatorStateMachineTest, BehavioursRunEnterUpdateExitWithTheirOwnFields) {
    // Kept in a variable because a second animator uses the same controller at the end.
    auto controller = Parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [
        {"name": "Base Layer", "states": [
          {"name": "A", "loop": true,
           "behaviours": [{"type": "Recorder", "label": "a1", "gain": 2.5,
                           "offsets": [[1, 2, 3]]},
                          {"type": "Recorder", "label": "a2"}],
           "transitions": [{"to": "B", "conditions": [{"parameter": "Go", "mode": "If"}]}]},
          {"name": "B", "loop": true, "behaviours": [{"type": "Recorder", "label": "b"}]}]},
        {"name": "Upper", "weight": 0, "states": [
          {"name": "U", "loop": true, "behaviours": [{"type": "Recorder", "label": "u"}]}]}]
    })");
    Animator& a = Spawn(controller);
    // Nothing is entered at creation.
    EXPECT_TRUE(AnimJournal().empty());
    t.Step(1, kDt);
    // The entry frame calls enter without update, in the order of the file and layer by layer. The
    // upper layer has weight 0 and still runs its behaviours.
    EXPECT_EQ(AnimJournal(), (Strings{"a1.enter A L0", "a2.enter A L0", "u.enter U L1"}));
    AnimJournal().clear();
    t.Step(1, kDt);
    EXPECT_EQ(AnimJournal(), (Strings{"a1.update A L0", "a2.update A L0", "u.update U L1"}));
    AnimJournal().clear();
    a.SetTrigger("Go");
    t.Step(1, kDt);
    // On the frame of a transition, all exits of the old state come before the enters of the new
    // one, and neither state is updated. The other layer is not disturbed.
    EXPECT_EQ(AnimJournal(),
              (Strings{"a1.exit A L0", "a2.exit A L0", "b.enter B L0", "u.update U L1"}));
    AnimJournal().clear();
    t.Step(1, kDt);
    EXPECT_EQ(AnimJournal(), (Strings{"b.update B L0", "u.update U L1"}));

    // Four Recorders exist in this controller, and the lookup returns the first in file order,
    // although its state A is no longer current.
    Recorder* a1 = a.GetBehaviour<Recorder>();
    ASSERT_NE(a1, nullptr);
    EXPECT_EQ(a1->label, "a1");
    EXPECT_FLOAT_EQ(a1->gain, 2.5f);
    ASSERT_EQ(a1->offsets.size(), 1u);
    EXPECT_EQ(a1->offsets[0], engine::Vec3(1, 2, 3));
    // A was updated in one frame only: its entry and exit frames do not count.
    EXPECT_EQ(a1->updates, 1);

    // Each animator owns its instances: a second one starts from the file's values.
    a1->gain = 9.0f;
    // A second animator on the same object, checked before any frame has run for it. Sharing
    // instances would show gain 9 and one update here.
    Animator& other = model->AddComponent<Animator>();
    other.controller = controller;
    EXPECT_FLOAT_EQ(other.GetBehaviour<Recorder>()->gain, 2.5f);
    EXPECT_EQ(other.GetBehaviour<Recorder>()->updates, 0);
}

// The thrower stands before the recorder in the list, so the recorder's line shows that the loop
// continued past the exception.
TEST_F(AnimatorStateMachineTest, AThrowingBehaviourIsReportedAndTheOthersGoOn) {
    // The JSON below names this type, so it is registered before the controller is parsed.
    Behaviours().Register<Thrower>();
    Spawn(Parse(R"({"layers": [{"states": [{"name": "A", "loop": true,
        "behaviours": [{"type": "Thrower"}, {"type": "Recorder", "label": "after"}]}]}]})"));
    // The entry frame runs before the capture starts, which leaves exactly one update to count.
    t.Step(1, kDt);
    engine::LogCapture log;
    t.Step(1, kDt);
    ASSERT_EQ(log.errors.size(), 1u);
    // The line names the type, the method, the object and the exception's own text.
    EXPECT_EQ(log.errors[0], "Exception in Thrower.OnStateUpdate of Model (Animator): boom");
    EXPECT_EQ(AnimJournal().back(), "after.update A L0");
}

// Covers the lookup of layers and states, with valid and invalid indices, before any frame and
// after a few.
TEST_F(AnimatorStateMachineTest, LayersAreFoundByNameAndStatesByFullOrShortPath) {
    Animator& a = Spawn(Parse(R"({
      "layers": [
        {"name": "Base Layer", "states": [{"name": "Locomotion", "length": 2, "loop": true}]},
        {"name": "RifleLayer", "weight": 0, "states": [{"name": "Aim", "loop": true}]}]
    })"));
    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.GetLayerIndex("Base Layer"), 0);
    EXPECT_EQ(a.GetLayerIndex("RifleLayer"), 1);
    // An unknown layer name gives -1, which the weight setter below must tolerate.
    EXPECT_EQ(a.GetLayerIndex("PistolLayer"), -1);
    // The first layer reports weight 1 though the file gives none.
    EXPECT_FLOAT_EQ(a.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
    a.SetLayerWeight(1, 0.5f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.5f);
    // Weights are clamped to the range 0 to 1, so 3 becomes 1 and -1 becomes 0.
    a.SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 1.0f);
    a.SetLayerWeight(1, -1.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.0f);
    // One index below the range and one just past its end: both writes are ignored, and reading
    // the weight of layer 2 gives 0.
    a.SetLayerWeight(-1, 1.0f);
    a.SetLayerWeight(2, 1.0f);
    EXPECT_FLOAT_EQ(a.GetLayerWeight(2), 0.0f);

    // Before the first frame the default state shows, at time 0.
    engine::AnimatorStateInfo base = a.GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(base.fullPath, "Base Layer.Locomotion");
    EXPECT_TRUE(base.IsName("Base Layer.Locomotion"));
    // The bare state name matches as well, but a path with the wrong layer does not, even when the
    // state part is right.
    EXPECT_TRUE(base.IsName("Locomotion"));
    EXPECT_FALSE(base.IsName("RifleLayer.Locomotion"));
    EXPECT_FALSE(base.IsName("Base Layer.Aim"));
    EXPECT_EQ(base.normalizedTime, 0.0f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("RifleLayer.Aim"));
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(1).IsName("Base Layer.Aim"));
    // Asking for a layer that does not exist still returns an info object, one that matches no
    // state.
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(5).IsName(""));

    t.Step(1 + 4, kDt);  // entry, then four frames of 1/16 s on a 2 s state
    base = a.GetCurrentAnimatorStateInfo(0);
    // Four frames make 0.25 s, and 0.25 of 2 s is 0.125. The entry frame adds nothing.
    EXPECT_FLOAT_EQ(base.normalizedTime, 0.125f);
    EXPECT_FLOAT_EQ(base.length, 2.0f);
    EXPECT_TRUE(base.loop);
}

}  // namespace
}  // namespace nftest
