// Procedural clips: keyframe sampling on the state's normalised time, looping and holding,
// layer weights, blends on parameters, pose cross-fades, and the hand rig that follows.

#include <gtest/gtest.h>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/animation/HandRig.h"
#include "platform/core/Log.h"

namespace nftest {
namespace {

using engine::Animator;
using engine::FromEuler;
using engine::Quat;
using engine::Vec3;

// Drives animators built from inline JSON and compares the pivots' local transforms with poses
// worked out by hand. The first step after a spawn enters the start state at time 0, so n steps
// show n - 1 frames of time. A frame is 0.125 s, which a binary float holds exactly, so sums of
// frames land on key times such as 0.5 without drift. The hand rig tests add a component to the
// same model that turns the arm after the animator has posed it.
constexpr float kDt = 0.125f;

// Rotations compared as the angle between them, in degrees.
void ExpectTurn(const engine::Transform& t, Vec3 euler, const char* what) {
    // The angle is compared because different Euler triples can describe the same rotation. The
    // Euler values are worked out for the failure message alone.
    EXPECT_LT(engine::Angle(t.localRotation(), FromEuler(euler)), 0.05f)
        << what << ": " << engine::ToEuler(t.localRotation()).x << ", "
        << engine::ToEuler(t.localRotation()).y << ", " << engine::ToEuler(t.localRotation()).z;
}

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_LT(engine::Magnitude(a - b), 1e-4f)
        << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

class AnimatorPoseTest : public AnimationTest {};

TEST_F(AnimatorPoseTest, ClipsAreSampledOnNormalisedTimeOnTopOfTheRestPose) {
    Animator& a = Spawn(Parse(R"({
      "parameters": [{"name": "Hold", "type": "trigger"}],
      "clips": {"swing": {"channels": [
        {"path": "Hips/Body/ArmL", "rotation": [[0, 0, 0, 0], [0.5, 90, 0, 0], [1, 0, 0, 0]]},
        {"path": "Hips", "position": [[0, 0, 0, 0], [1, 0, 0.2, 0]]}]}},
      "layers": [{"states": [
        {"name": "Swing", "length": 1, "loop": true, "clip": "swing",
         "transitions": [{"to": "Hold", "conditions": [{"parameter": "Hold", "mode": "If"}]}]},
        {"name": "Hold", "length": 1, "clip": "swing"}]}]
    })"));
    engine::Transform& arm = Child("Hips/Body/ArmL");
    engine::Transform& hips = Child("Hips");
    t.Step(1, kDt);  // entry: time 0
    ExpectTurn(arm, {0, 0, 0}, "t=0");
    ExpectNear(hips.localPosition(), {0, 0.9f, 0}, "t=0");
    // Two frames are 0.25 s of a 1 s state. The arm is half way to its key at 0.5, so 45 degrees;
    // the hips add 0.2 * 0.25 = 0.05 to their rest height of 0.9. Position keys are offsets from
    // the rest pose, not absolute places.
    t.Step(2, kDt);  // 0.25
    ExpectTurn(arm, {45, 0, 0}, "t=0.25");
    ExpectNear(hips.localPosition(), {0, 0.95f, 0}, "t=0.25");
    ExpectNear(arm.localPosition(), {-0.3f, 0.5f, 0}, "an unposed channel keeps its rest");
    t.Step(2, kDt);  // 0.5
    ExpectTurn(arm, {90, 0, 0}, "t=0.5");
    // Ten frames after entry the time is 1.25, which wraps to 0.25 and gives the same pose as
    // above.
    t.Step(6, kDt);  // 1.25: the loop wraps
    ExpectTurn(arm, {45, 0, 0}, "t=1.25");
    ExpectNear(hips.localPosition(), {0, 0.95f, 0}, "t=1.25");

    // A state that does not loop holds its last key.
    a.SetTrigger("Hold");
    // One frame takes the transition, then twelve make 1.5 s on a state 1 s long. Normalised time
    // runs on past 1 while the sample stays on the last key: arm 0, hips 0.9 + 0.2 = 1.1.
    t.Step(1 + 12, kDt);
    EXPECT_GT(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    ExpectTurn(arm, {0, 0, 0}, "held");
    ExpectNear(hips.localPosition(), {0, 1.1f, 0}, "held");
}

TEST_F(AnimatorPoseTest, AnUpdateIntervalAdvancesEveryNthFrameByTheGatheredTime) {
    Animator& a = Spawn(Parse(R"({
      "clips": {"swing": {"channels": [
        {"path": "Hips/Body/ArmL", "rotation": [[0, 0, 0, 0], [1, 80, 0, 0]]}]}},
      "layers": [{"states": [{"name": "Swing", "length": 8, "clip": "swing"}]}]
    })"));
    engine::Transform& arm = Child("Hips/Body/ArmL");
    t.Step(1, kDt);  // entry: time 0
    // Set after the entry frame, so the count of skipped frames starts from time 0.
    a.SetUpdateInterval(4);
    const auto time = [&] { return a.GetCurrentAnimatorStateInfo(0).normalizedTime; };
    int advances = 0;
    float last = time();
    for (int frame = 0; frame < 8; ++frame) {
        t.Step(1, kDt);
        // An exact comparison is enough, since the time is left untouched on the frames in
        // between. Each advance is 4 * 0.125 / 8 = 0.0625 of the state, and 8 frames make two of
        // them.
        if (time() != last) {
            ++advances;
            EXPECT_NEAR(time() - last, 4 * kDt / 8, 1e-5f) << "four frames at once";
            last = time();
        }
    }
    EXPECT_EQ(advances, 2);
    // Stops half way through an interval. Going back to 1 must hand over the two waiting frames
    // together with the next one: 8 + 2 + 1 = 11 frames since entry, so the arm is at 80 * 11 *
    // 0.125 / 8 = 13.75 degrees.
    t.Step(2, kDt);  // two frames gathered
    a.SetUpdateInterval(1);
    t.Step(1, kDt);
    EXPECT_NEAR(time(), 11 * kDt / 8, 1e-5f) << "nothing gathered is lost";
    ExpectTurn(arm, {80 * 11 * kDt / 8, 0, 0}, "posed at once");
    t.Step(1, kDt);
    EXPECT_NEAR(time(), 12 * kDt / 8, 1e-5f);
}

TEST_F(AnimatorPoseTest, WithoutPoseWritesStatesRunButThePivotsWaitUntilShownAgain) {
    Animator& a = Spawn(Parse(R"({
      "clips": {"swing": {"channels": [
        {"path": "Hips/Body/ArmL", "rotation": [[0, 0, 0, 0], [1, 80, 0, 0]]}]}},
      "layers": [{"states": [{"name": "Swing", "length": 8, "clip": "swing"}]}]
    })"));
    engine::Transform& arm = Child("Hips/Body/ArmL");
    t.Step(2, kDt);
    ExpectTurn(arm, {80 * kDt / 8, 0, 0}, "written");
    // From here the state's time goes on while the transforms keep their last pose, one frame in
    // at 80 * 0.125 / 8 = 1.25 degrees. Time has to keep counting, or transitions would come late
    // for a model that is hidden.
    a.SetPoseWrites(false);
    t.Step(3, kDt);
    EXPECT_NEAR(a.GetCurrentAnimatorStateInfo(0).normalizedTime, 4 * kDt / 8, 1e-5f);
    ExpectTurn(arm, {80 * kDt / 8, 0, 0}, "left as it was");
    // The next step writes the pose for the current time, 5 frames in and 6.25 degrees, rather
    // than resuming from the pose left behind.
    a.SetPoseWrites(true);
    t.Step(1, kDt);
    ExpectTurn(arm, {80 * 5 * kDt / 8, 0, 0}, "the whole pose at once");
}

TEST_F(AnimatorPoseTest, LayersOverrideTheChildrenTheyPoseByTheirWeight) {
    Animator& a = Spawn(Parse(R"({
      "layers": [
        {"name": "Base Layer", "states": [{"name": "Stand", "loop": true, "clip": {"channels": [
          {"path": "Hips/Body/ArmR", "rotation": [[0, 0, 0, 20]]},
          {"path": "Hips/LegL", "rotation": [[0, 30, 0, 0]]}]}}]},
        {"name": "RifleLayer", "weight": 0, "states": [{"name": "Aim", "loop": true,
          "clip": {"channels": [{"path": "Hips/Body/ArmR", "rotation": [[0, -90, 0, 0]]}]}}]}]
    })"));
    engine::Transform& arm = Child("Hips/Body/ArmR");
    t.Step(2, kDt);
    ExpectTurn(arm, {0, 0, 20}, "weight 0");
    // At full weight the upper layer replaces the arm's base rotation instead of adding to it.
    // LegL has no channel in that layer, so it keeps the base layer's 30 degrees.
    a.SetLayerWeight(1, 1.0f);
    t.Step(1, kDt);
    ExpectTurn(arm, {-90, 0, 0}, "weight 1");
    ExpectTurn(Child("Hips/LegL"), {30, 0, 0}, "the layer leaves the legs alone");
    a.SetLayerWeight(1, 0.5f);
    t.Step(1, kDt);
    // At half weight the result is the spherical blend of the two layers' rotations. Expected and
    // actual are compared as rotations, since averaging the Euler angles would give another turn.
    EXPECT_LT(engine::Angle(arm.localRotation(),
                            engine::Slerp(FromEuler({0, 0, 20}), FromEuler({-90, 0, 0}), 0.5f)),
              0.05f);
}

TEST_F(AnimatorPoseTest, BlendsMixClipsByTheirParameters) {
    Animator& a = Spawn(Parse(R"({
      "parameters": [{"name": "ForwardSpeed", "type": "float"},
                     {"name": "XSpeed", "type": "float"}, {"name": "YSpeed", "type": "float"}],
      "clips": {
        "idle": {"channels": [{"path": "Hips/Body/ArmL", "rotation": [[0, 0, 0, 0]]}]},
        "walk": {"channels": [{"path": "Hips/Body/ArmL", "rotation": [[0, -60, 0, 0]]},
                              {"path": "Hips/LegL", "rotation": [[0, 40, 0, 0]]}]},
        "side": {"channels": [{"path": "Hips/LegL", "rotation": [[0, 0, 0, 25]]}]}},
      "layers": [
        {"states": [{"name": "Move", "loop": true, "blend": {"parameter": "ForwardSpeed",
          "motions": [{"threshold": 0, "clip": "idle"}, {"threshold": 1, "clip": "walk"}]}}]},
        {"name": "Strafe", "weight": 0, "states": [{"name": "Move2D", "loop": true,
          "blend": {"parameters": ["XSpeed", "YSpeed"],
                    "motions": [{"position": [0, 0], "clip": "idle"},
                                {"position": [0, 1], "clip": "walk"},
                                {"position": [1, 0], "clip": "side"}]}}]}]
    })"));
    engine::Transform& arm = Child("Hips/Body/ArmL");
    engine::Transform& leg = Child("Hips/LegL");
    // Half way between thresholds 0 and 1, idle and walk weigh 0.5 each: the arm gets 0.5 * -60 =
    // -30. Idle has no channel for the leg, so the leg gets half of walk's 40 over its rest pose,
    // not the full 40.
    a.SetFloat("ForwardSpeed", 0.5f);
    t.Step(1, kDt);
    ExpectTurn(arm, {-30, 0, 0}, "half way");
    // Only the walk poses the leg: half of its weight.
    ExpectTurn(leg, {20, 0, 0}, "half way");
    // Values outside the thresholds are clamped to the end motions, not extrapolated: 3 gives pure
    // walk and not -180 degrees.
    a.SetFloat("ForwardSpeed", 3.0f);
    t.Step(1, kDt);
    ExpectTurn(arm, {-60, 0, 0}, "past the last threshold");
    a.SetFloat("ForwardSpeed", -1.0f);
    t.Step(1, kDt);
    ExpectTurn(arm, {0, 0, 0}, "below the first threshold");
    // With walk's weight at 0 nothing poses the leg, and it has to go back to its rest rotation
    // instead of keeping the 40 degrees of the frame before.
    ExpectTurn(leg, {0, 0, 0}, "below the first threshold");

    // 2D: a point right on a motion plays that motion alone.
    a.SetLayerWeight(0, 0.0f);
    a.SetLayerWeight(1, 1.0f);
    a.SetFloat("XSpeed", 1.0f);
    t.Step(1, kDt);
    ExpectTurn(leg, {0, 0, 25}, "on the side motion");
}

TEST_F(AnimatorPoseTest, ATransitionWithADurationCrossFadesThePose) {
    Animator& a = Spawn(Parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}],
      "layers": [{"states": [
        {"name": "Down", "loop": true,
         "clip": {"channels": [{"path": "Hips/Body/ArmL", "rotation": [[0, 0, 0, 0]]}]},
         "transitions": [{"to": "Up", "duration": 0.5,
                          "conditions": [{"parameter": "Go", "mode": "If"}]}]},
        {"name": "Up", "loop": true,
         "clip": {"channels": [{"path": "Hips/Body/ArmL", "rotation": [[0, -90, 0, 0]]}]}}]}]
    })"));
    engine::Transform& arm = Child("Hips/Body/ArmL");
    t.Step(2, kDt);
    a.SetTrigger("Go");
    // This frame takes the transition and shows the fade at weight 0. The duration is in seconds:
    // 0.5 s is four frames, so two more give half way and another two the end.
    t.Step(1, kDt);
    // The state switched at once; the pose starts where it was.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Up"));
    // The current state is already the target while the fade runs. Code that waits for the pose to
    // settle has to ask IsInTransition, not the state's name.
    EXPECT_TRUE(a.IsInTransition(0));
    ExpectTurn(arm, {0, 0, 0}, "fade start");
    t.Step(2, kDt);
    ExpectTurn(arm, {-45, 0, 0}, "fade half way");
    t.Step(2, kDt);
    EXPECT_FALSE(a.IsInTransition(0));
    ExpectTurn(arm, {-90, 0, 0}, "fade done");
}

TEST_F(AnimatorPoseTest, ACrossFadeStartedInsideAnotherStartsFromWhatWasShown) {
    // Down fades to a swinging Up, which fades on to Side before the first fade is done;
    // a second layer switches state while its weight is 0 and fades once it is raised.
    Animator& a = Spawn(Parse(R"({
      "parameters": [{"name": "Go", "type": "trigger"}, {"name": "On", "type": "trigger"}],
      "layers": [{"states": [
        {"name": "Down", "loop": true,
         "clip": {"channels": [{"path": "Hips/Body/ArmL", "rotation": [[0, 0, 0, 0]]}]},
         "transitions": [{"to": "Up", "duration": 1,
                          "conditions": [{"parameter": "Go", "mode": "If"}]}]},
        {"name": "Up", "loop": true, "length": 2,
         "clip": {"channels": [{"path": "Hips/Body/ArmL",
                                "rotation": [[0, -90, 0, 0], [1, -30, 0, 0]]}]},
         "transitions": [{"to": "Side", "duration": 1,
                          "conditions": [{"parameter": "Go", "mode": "If"}]}]},
        {"name": "Side", "loop": true,
         "clip": {"channels": [{"path": "Hips/Body/ArmL", "rotation": [[0, 0, 0, 60]]}]}}]},
        {"name": "Legs", "weight": 0, "states": [
        {"name": "Still",
         "clip": {"channels": [{"path": "Hips/LegL", "rotation": [[0, 20, 0, 0]]}]},
         "transitions": [{"to": "Kick", "duration": 10,
                          "conditions": [{"parameter": "On", "mode": "If"}]}]},
        {"name": "Kick",
         "clip": {"channels": [{"path": "Hips/LegL", "rotation": [[0, -40, 0, 0]]}]}}]}]
    })"));
    engine::Transform& arm = Child("Hips/Body/ArmL");
    engine::Transform& leg = Child("Hips/LegL");
    // The legs' layer is given weight for two frames so that Still is sampled once. That sample,
    // 20 degrees, is what its later fade starts from.
    a.SetLayerWeight(1, 1.0f);
    t.Step(2, kDt);
    a.SetLayerWeight(1, 0.0f);
    a.SetTrigger("On");
    a.SetTrigger("Go");
    // The first frame takes both transitions, and two more bring the first fade to 0.25 of its 1
    // s. Up has meanwhile swung to -90 + 60 * 0.125 = -82.5, so the arm shows about a quarter of
    // that, -20.6 degrees.
    t.Step(3, kDt);
    const Quat shown = arm.localRotation();
    // Go was used up by the first transition, so it is set again to leave Up. The new fade must
    // start from the mixed pose on screen; starting from Up's own pose would make the arm jump by
    // some 60 degrees.
    a.SetTrigger("Go");
    t.Step(1, kDt);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Side"));
    EXPECT_LT(engine::Angle(arm.localRotation(), shown), 0.01f) << "the second fade's start";
    t.Step(8, kDt);
    ExpectTurn(arm, {0, 0, 60}, "the second fade done");
    // The legs' layer showed Still when it was last sampled: its fade to Kick starts there.
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(1).IsName("Kick"));
    // Raised while the fade is under way. The fade has counted its time at weight 0 too: 2 + 1 + 8
    // + 1 = 12 frames since its start make 1.5 of 10 s, so the leg is at 20 - 60 * 0.15 = 11
    // degrees.
    a.SetLayerWeight(1, 1.0f);
    t.Step(1, kDt);
    EXPECT_TRUE(a.IsInTransition(1));
    ExpectTurn(leg, {20 - 60 * 12 * kDt / 10, 0, 0}, "the legs' fade, 12 frames in");
}

TEST_F(AnimatorPoseTest, AChildTheClipsNameButTheModelLacksIsReportedOncePerController) {
    auto controller = Parse(R"({"layers": [{"states": [{"name": "Wag", "loop": true,
        "clip": {"channels": [{"path": "Hips/Tail", "rotation": [[0, 0, 30, 0]]},
                              {"path": "Hips/Body/Head", "rotation": [[0, 10, 0, 0]]}]}}]}]})");
    engine::LogCapture log;
    Spawn(controller);
    t.Step(2, kDt);
    ExpectTurn(Child("Hips/Body/Head"), {10, 0, 0}, "the other children are still posed");
    // A second animator on the same controller object meets the same missing child. The single
    // error at the end shows that the report is remembered with the controller, not with each
    // animator.
    Spawn(controller);
    t.Step(2, kDt);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0],
              "Actor/Model (Animator): no child \"Hips/Tail\" for the clips of animators/Test");
}

TEST_F(AnimatorPoseTest, APivotDestroyedWhileAnimatedIsSkippedAndTheRestStillPosed) {
    Animator& a = Spawn(Parse(R"({"layers": [{"states": [{"name": "Swing", "length": 8,
        "clip": {"channels": [{"path": "Hips/Body/ArmL", "rotation": [[0, 0, 0, 0], [1, 80, 0, 0]]},
                              {"path": "Hips/Body/Head", "rotation": [[0, 0, 0, 0], [1, 40, 0, 0]]},
                              {"path": "Hips/LegR", "rotation": [[0, 0, 0, 0], [1, 16, 0, 0]]}]}}]}]})"));
    t.Step(2, kDt);
    // The head goes alone, then the whole body with the arm under it; the leg is left.
    t->Destroy(Child("Hips/Body/Head").gameObject());
    t.Step(2, kDt);
    t->Destroy(Child("Hips/Body").gameObject());
    t.Step(2, kDt);
    EXPECT_EQ(Child("Hips").Find("Body"), nullptr);
    // One frame before the first removal and two after each make 5 frames: 16 * 5 * 0.125 / 8 =
    // 1.25 degrees. Losing pivots neither stops nor restarts the state's time.
    ExpectTurn(Child("Hips/LegR"), {16 * 5 * kDt / 8, 0, 0},
               "the leg goes on (the first frame enters)");
    EXPECT_FALSE(a.IsInert());
}

TEST_F(AnimatorPoseTest, APivotMovedOutOfTheModelIsPosedWhereItIsUntilDestroyed) {
    Animator& a = Spawn(Parse(R"({"layers": [{"states": [{"name": "Swing", "length": 8,
        "clip": {"channels": [{"path": "Hips/Body/ArmL", "rotation": [[0, 0, 0, 0], [1, 80, 0, 0]]},
                              {"path": "Hips/LegR", "rotation": [[0, 0, 0, 0], [1, 16, 0, 0]]}]}}]}]})"));
    t.Step(2, kDt);
    // Out of the model's subtree its destruction is not seen from the model: the animator
    // has to notice it all the same, several frames later.
    engine::Transform& arm = Child("Hips/Body/ArmL");
    arm.SetParent(model->transform().parent());
    t.Step(2, kDt);
    // The binding is to the transform itself, not to its path, so the local rotation is still
    // written under the new parent: 3 frames, 3.75 degrees.
    ExpectTurn(arm, {80 * 3 * kDt / 8, 0, 0}, "the arm moved away");
    t.Step(3, kDt);
    // `arm` is not used after this point. The leg is checked 9 frames after entry, at 16 * 9 *
    // 0.125 / 8 = 2.25 degrees.
    t->Destroy(arm.gameObject());
    t.Step(3, kDt);
    ExpectTurn(Child("Hips/LegR"), {16 * 9 * kDt / 8, 0, 0}, "the leg goes on");
    EXPECT_FALSE(a.IsInert());
}

class HandRigTest : public AnimationTest {
  protected:
    // Needs a spawned model, since it looks up the arm and hand below it. The target hangs beside
    // the model under the same parent, so posing the model's children does not move it. The 30
    // degree turn gives the hand a rotation to copy that differs from the arm's.
    engine::HandRig& AddRig() {
        auto& rig = model->AddComponent<engine::HandRig>();
        target = &model->scene().CreateObject("RightTarget", model->transform().parent());
        target->transform().SetLocalPosition({0.6f, 1.8f, 0.7f});
        target->transform().SetLocalRotation(FromEuler({0, 30, 0}));
        rig.rightTarget = target;
        rig.rightArm = &Child("Hips/Body/ArmR").gameObject();
        rig.rightHand = &Child("Hips/Body/ArmR/HandR").gameObject();
        return rig;
    }
    // Angle in degrees between the arm (its local -Y) and the line to the target.
    float Miss() {
        engine::Transform& arm = Child("Hips/Body/ArmR");
        // Worked out in world space, because arm and target have different parents. 0 means the
        // arm points straight at the target.
        return engine::Angle(arm.rotation() * Vec3(0, -1, 0),
                             target->transform().position() - arm.position());
    }
    engine::GameObject* target = nullptr;
};

TEST_F(HandRigTest, ArmsPointAtTheirTargetsAfterTheAnimatorByWeight) {
    Animator& a = Spawn(Parse(R"({"layers": [{"states": [{"name": "Aim", "loop": true,
        "clip": {"channels": [{"path": "Hips/Body/ArmR", "rotation": [[0, -90, 0, 0]]}]}}]}]})"));
    engine::HandRig& rig = AddRig();
    t.Step(1, kDt);
    // The clip holds the arm at -90 degrees, so a small miss on the very first frame shows that
    // the rig has its turn after the animator.
    EXPECT_LT(Miss(), 0.05f);
    EXPECT_LT(
        engine::Angle(Child("Hips/Body/ArmR/HandR").rotation(), target->transform().rotation()),
        0.05f);

    // Weight 0: the animated pose alone (the arm straight forward).
    rig.weight = 0.0f;
    t.Step(1, kDt);
    ExpectTurn(Child("Hips/Body/ArmR"), {-90, 0, 0}, "weight 0");

    // Half weight stays half way on every frame, on an arm the animator poses or not.
    rig.weight = 0.5f;
    t.Step(1, kDt);
    // Keeps the first frame's angle to compare with later ones. A rig that started from its own
    // last result would halve the miss each frame and creep onto the target.
    const float half = Miss();
    t.Step(3, kDt);
    EXPECT_NEAR(Miss(), half, 0.01f);
    // With the layer off, the animator no longer resets the arm before the rig runs, so the rig
    // itself has to start from the same unturned pose each frame.
    a.SetLayerWeight(0, 0.0f);  // nothing poses the arm any more
    t.Step(1, kDt);
    const float unposed = Miss();
    t.Step(3, kDt);
    EXPECT_NEAR(Miss(), unposed, 0.01f);
    // Rules out an equal but meaningless result: had the arm already crept onto the target, both
    // readings would be near 0 and the check above would pass.
    EXPECT_GT(unposed, 1.0f);
}

}  // namespace
}  // namespace nftest
