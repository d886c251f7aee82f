// Controller files: refused files (one error line naming the file, the JSON path and the
// state), inert animators on them, references from scene files, and the authored player and
// zombie controllers walked through their tables.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/animation/AnimationTestSupport.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneFile.h"

namespace nftest {
namespace {

using engine::Animator;
using engine::AnimatorController;

class AnimatorControllerFileTest : public AnimationTest {
  protected:
    std::shared_ptr<AnimatorController> LoadAuthored(const std::string& path) {
        auto controller = t->resources().Load<AnimatorController>(path);
        EXPECT_NE(controller, nullptr) << path;
        // A null controller passes here, having failed the line above already. That also keeps
        // loadError from being read through null, since the message is built only when the check
        // fails.
        EXPECT_TRUE(controller == nullptr || controller->IsValid()) << controller->loadError;
        return controller;
    }
    // Steps until layer 0 shows `state`, at most `frames` frames.
    bool StepUntil(Animator& a, const char* state, int frames, float dt = 0.02f) {
        // The state is tested before each step, so a state already showing costs no frame. With
        // the default dt, 20 frames allow at most 20 * 0.02 = 0.4 s.
        for (int i = 0; i < frames; ++i) {
            if (a.GetCurrentAnimatorStateInfo(0).IsName(state)) {
                return true;
            }
            t.Step(1, dt);
        }
        // Looks once more after the last step, so a state reached on exactly the final frame still
        // counts.
        return a.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    std::string State(const Animator& a) {
        return std::string(a.GetCurrentAnimatorStateInfo(0).fullPath);
    }
};

TEST_F(AnimatorControllerFileTest, RefusedFilesGiveOneErrorLineNamingFileStateAndPath) {
    struct Case {
        const char* file;
        const char* error;
    };
    // One row per fixture, with the whole expected line. Indices in the JSON paths count from 0,
    // so /states/1 is the second state. A syntax error has no JSON path yet and gives line and
    // column instead. The parameter row names no state because parameters stand outside the
    // layers, and 1e999 is refused because a double ends near 1.8e308.
    const Case cases[] = {
        {"bad_json",
         "animation/bad_json.json:3:41: syntax error while parsing value - "
         "unexpected ','; expected '[', '{', or a literal"},
        {"unknown_state",
         "animation/unknown_state.json: /layers/0/states/0/transitions/0/to: unknown state "
         "\"Run\" (in state \"Base Layer.Idle\")"},
        {"unknown_behaviour",
         "animation/unknown_behaviour.json: /layers/0/states/1/behaviours/0/type: unknown state "
         "behaviour type \"NoSuchState\" (in state \"Base Layer.Walk\")"},
        {"unknown_parameter",
         "animation/unknown_parameter.json: /layers/0/states/0/transitions/0/conditions/0/"
         "parameter: unknown parameter \"Speed\" (in state \"Base Layer.Idle\")"},
        {"wrong_mode",
         "animation/wrong_mode.json: /layers/0/states/0/transitions/0/conditions/0/mode: mode "
         "\"Greater\" does not apply to the trigger \"Jump\" (in state \"Base Layer.Idle\")"},
        {"unknown_field",
         "animation/unknown_field.json: /layers/0/states/0/behaviours/0/lable: unknown field of "
         "Recorder (in state \"Base Layer.Idle\")"},
        {"bad_field_value",
         "animation/bad_field_value.json: /layers/0/states/1/behaviours/0/gain: out of range "
         "[0, 10] (in state \"Base Layer.Hurt\")"},
        {"no_condition",
         "animation/no_condition.json: /layers/0/states/0/transitions/0: a transition needs a "
         "condition or an exit time (in state \"Base Layer.Idle\")"},
        {"any_state_unknown",
         "animation/any_state_unknown.json: /layers/0/anyState/0/to: unknown state \"Death\" (in "
         "any state of layer \"Base Layer\")"},
        {"unknown_clip",
         "animation/unknown_clip.json: /layers/0/states/0/clip: unknown clip \"idle\" (in state "
         "\"Base Layer.Idle\")"},
        {"int_too_large",
         "animation/int_too_large.json: /parameters/0/default: out of range for a 32-bit "
         "integer"},
        {"number_too_large",
         "animation/number_too_large.json: /layers/0/states/0/speed: the number 1e999 is too "
         "large (line 2, column 52)"},
    };
    // A second resource root on the fixture folder. The loader is called on it directly, so no
    // loader has to be registered there, and the behaviour types still come from the test engine's
    // registry.
    engine::Resources fixtures(NIGHTFALL_TEST_FIXTURES);
    for (const Case& c : cases) {
        // Made anew for each case, so the count of one error below belongs to this file alone.
        engine::LogCapture log;
        auto controller = engine::AnimatorControllerLoader::Load(
            fixtures, Behaviours(), std::string("animation/") + c.file);
        // Refused is not the same as missing: the caller gets an object that carries the error.
        // The assertion stops the test before the next lines read through a null pointer.
        ASSERT_NE(controller, nullptr) << c.file;
        EXPECT_FALSE(controller->IsValid()) << c.file;
        EXPECT_EQ(controller->loadError, c.error);
        ASSERT_EQ(log.errors.size(), 1u) << c.file;
        EXPECT_EQ(log.errors[0], c.error);
        // Nothing half-read is kept.
        EXPECT_TRUE(controller->layers.empty()) << c.file;
    }
    // No file at all gives null, which is how a caller tells it from a refused one.
    EXPECT_EQ(engine::AnimatorControllerLoader::Load(fixtures, Behaviours(), "animation/none"),
              nullptr);
}

TEST_F(AnimatorControllerFileTest, AnAnimatorOnARefusedControllerStaysInert) {
    engine::Resources fixtures(NIGHTFALL_TEST_FIXTURES);
    auto broken =
        engine::AnimatorControllerLoader::Load(fixtures, Behaviours(), "animation/unknown_state");
    // Capture starts after the load, which has reported its own error by then. Whatever is logged
    // from here on would come from the animator.
    engine::LogCapture log;
    Animator& a = Spawn(broken);
    t.Step(3);
    // None of these names or indices exist on a controller without layers or parameters. The calls
    // have to be ignored quietly, as the empty error list at the end shows, so that game code need
    // not ask IsInert first.
    a.SetTrigger("Go");
    a.SetFloat("Speed", 1.0f);
    a.SetLayerWeight(0, 1.0f);
    t.Step(3);
    EXPECT_TRUE(a.IsInert());
    EXPECT_EQ(a.GetLayerIndex("Base Layer"), -1);
    EXPECT_EQ(a.layerCount(), 0);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).fullPath.empty());
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AnimatorControllerFileTest, ScenesReferToControllersByPath) {
    RegisterMovementStandIns(Behaviours());
    engine::Scene scene("Refs", nullptr);
    engine::SceneLoadContext context{t->resources(), t->components(), t->settings()};
    engine::LogCapture log;
    // The first reference resolves and the second does not, in one scene, so the test also shows
    // that a bad reference leaves its neighbour alone.
    engine::SceneFile::LoadInto(scene, "scenes/Refs.json", R"({"objects": [
        {"id": 1, "name": "Zombie", "components": [{"type": "Animator", "controller": "animators/Zombie"}]},
        {"id": 2, "name": "Ghost", "components": [{"type": "Animator", "controller": "animators/Nope"}]}]})",
                                context);
    const Animator* zombie = scene.objects()[0]->GetComponent<Animator>();
    ASSERT_NE(zombie->controller, nullptr);
    EXPECT_EQ(zombie->controller->path, "animators/Zombie");
    // The component is still created for the missing asset; just its controller stays null.
    EXPECT_EQ(scene.objects()[1]->GetComponent<Animator>()->controller, nullptr);
    ASSERT_EQ(log.errors.size(), 1u);
    // The path counts positions in the objects array, so the object with id 2 appears as
    // /objects/1.
    EXPECT_EQ(log.errors[0],
              "scenes/Refs.json: /objects/1/components/0/controller: asset \"animators/Nope\" not "
              "found");
}

TEST_F(AnimatorControllerFileTest, ARefusedControllerIsReportedAloneAndTheSceneLoads) {
    engine::Resources fixtures(NIGHTFALL_TEST_FIXTURES);
    // SceneFile asks the resources for a controller by type, so this root needs its own loader.
    // The lambda takes the behaviours from the fixture through `this`, which outlives the local
    // `fixtures`.
    fixtures.RegisterLoader<AnimatorController>([this](engine::Resources& r, const std::string& p) {
        return engine::AnimatorControllerLoader::Load(r, Behaviours(), p);
    });
    engine::Scene scene("Refs", nullptr);
    engine::LogCapture log;
    engine::SceneFile::LoadInto(scene, "scenes/Refs.json", R"({"objects": [
        {"id": 1, "name": "Zombie", "components": [
            {"type": "Animator", "controller": "animation/number_too_large"}]}]})",
                                {fixtures, t->components(), t->settings()});
    const Animator* zombie = scene.objects()[0]->GetComponent<Animator>();
    ASSERT_NE(zombie->controller, nullptr);
    EXPECT_FALSE(zombie->controller->IsValid());
    // The loader has reported the refusal, and the scene adds no "not found" line of its own
    // because it did receive an object.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], zombie->controller->loadError);
}

// Uses no fixture, so the behaviour registry is that of a separate engine. The missing type is
// reported when the file is loaded, before any animator could enter the state that uses it.
TEST(AnimatorControllerLoadTest, ThePlayerControllerNeedsTheMovementBehavioursAtLoadTime) {
    // An engine nobody registered the game's behaviours with.
    engine::Engine bare(engine::EngineConfig{NIGHTFALL_ASSETS, 1});
    engine::RegisterAnimationAssets(bare);
    engine::LogCapture log;
    auto controller = bare.resources().Load<AnimatorController>("animators/Player");
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->loadError,
              "animators/Player.json: /layers/0/states/0/behaviours/0/type: unknown state "
              "behaviour type \"LocomotionState\" (in state \"Base Layer.Locomotion\")");
    // Cached: asking again reports nothing more.
    EXPECT_EQ(bare.resources().Load<AnimatorController>("animators/Player"), controller);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(AnimatorControllerFileTest, ThePlayerControllerFollowsTheMovementTable) {
    RegisterMovementStandIns(Behaviours());
    engine::LogCapture log;
    Animator& a = Spawn(LoadAuthored("animators/Player"));
    t.Step();
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();  // every clip child is in the layout

    EXPECT_EQ(State(a), "Base Layer.Locomotion");
    EXPECT_EQ(a.GetLayerIndex("PistolLayer"), 1);
    EXPECT_EQ(a.GetLayerIndex("RifleLayer"), 2);
    EXPECT_EQ(a.GetLayerWeight(1), 0.0f);
    EXPECT_EQ(a.GetLayerWeight(2), 0.0f);
    EXPECT_FLOAT_EQ(a.GetBehaviour<DodgeState>()->field, 6.0f);
    EXPECT_FLOAT_EQ(a.GetBehaviour<JumpUpState>()->field, 24.0f);
    EXPECT_FLOAT_EQ(a.GetBehaviour<FallingState>()->field, 1.0f);
    ASSERT_NE(a.GetBehaviour<LocomotionState>(), nullptr);
    ASSERT_NE(a.GetBehaviour<LandState>(), nullptr);
    a.SetFloat("XSpeed", 0.5f);
    a.SetFloat("YSpeed", -1.0f);

    a.SetTrigger("Jump");
    t.Step();
    EXPECT_EQ(State(a), "Base Layer.JumpUp");
    // JumpUp has no way out by time alone: 30 more frames change nothing until IsFalling is set.
    t.Step(30);  // stays up until the brain reports falling
    EXPECT_EQ(State(a), "Base Layer.JumpUp");
    a.SetBool("IsFalling", true);
    t.Step();
    EXPECT_EQ(State(a), "Base Layer.Falling");
    // The same bool drives both steps: true leads from JumpUp to Falling, false from Falling to
    // Land. Land then returns to Locomotion without any parameter being set.
    a.SetBool("IsFalling", false);
    t.Step();
    EXPECT_EQ(State(a), "Base Layer.Land");
    EXPECT_TRUE(StepUntil(a, "Base Layer.Locomotion", 20));

    a.SetTrigger("Dodge");
    t.Step();
    EXPECT_EQ(State(a), "Base Layer.Dodge");
    t.Step(10);
    EXPECT_EQ(State(a), "Base Layer.Dodge");
    EXPECT_TRUE(StepUntil(a, "Base Layer.Locomotion", 20));

    // Die is set one frame into a jump, so the way to Death has to be open from JumpUp and not
    // just from Locomotion.
    a.SetTrigger("Jump");
    t.Step();
    a.SetTrigger("Die");
    t.Step();
    EXPECT_EQ(State(a), "Base Layer.Death");
    // Death is final: both triggers are set while in it, and 100 frames later the state is
    // unchanged.
    a.SetTrigger("Jump");
    a.SetTrigger("Dodge");
    t.Step(100);
    EXPECT_EQ(State(a), "Base Layer.Death");
    // Fallen: the hips are down near the ground.
    EXPECT_LT(Child("Hips").localPosition().y, 0.3f);
}

TEST_F(AnimatorControllerFileTest, EachZombieControllerOffersItsAttackDamageAndDeathStates) {
    // The walker, the brute and the tank each have their own clips, over the states, lengths
    // and parameters the AI uses; every clip child is in the zombies' layout.
    const auto reference = LoadAuthored("animators/Zombie");
    // The reference is in the list too. Comparing it with itself proves nothing, but it still goes
    // through the playing part below.
    for (const char* path : {"animators/ZombieWeak", "animators/Zombie", "animators/ZombieTank"}) {
        SCOPED_TRACE(path);
        auto controller = LoadAuthored(path);
        // Sizes are asserted first because the loops index both controllers with the same i. Names
        // are compared position by position, so the three files must also keep their parameters
        // and states in the same order.
        ASSERT_EQ(controller->parameters.size(), reference->parameters.size());
        ASSERT_EQ(controller->layers.size(), 1u);
        ASSERT_EQ(controller->layers[0].states.size(), reference->layers[0].states.size());
        for (std::size_t i = 0; i < controller->parameters.size(); ++i) {
            EXPECT_EQ(controller->parameters[i].name, reference->parameters[i].name);
        }
        for (std::size_t i = 0; i < controller->layers[0].states.size(); ++i) {
            const engine::AnimatorState& state = controller->layers[0].states[i];
            const engine::AnimatorState& same = reference->layers[0].states[i];
            EXPECT_EQ(state.name, same.name);
            if (state.name != "Locomotion") {  // only the walking cycle has its own pace
                EXPECT_EQ(state.length, same.length) << state.name;
            }
            EXPECT_EQ(state.transitions.size(), same.transitions.size()) << state.name;
        }

        engine::LogCapture log;
        Animator& a = Spawn(controller);
        t.Step();
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();

        a.SetFloat("ForwardSpeed", 1.0f);
        // Copies of the pose after the entry frame. ForwardSpeed was set just before but poses
        // nothing until the next step, so the swing is measured from the standing pose.
        const engine::Quat hip = Child("Hips/LegL").localRotation();
        const engine::Quat knee = Child("Hips/LegL/ShinL").localRotation();
        float legSwing = 0.0f;  // running: over a whole stride, the leg swings and the knee bends
        float kneeBend = 0.0f;
        for (int frame = 0; frame < 80; ++frame) {
            t.Step();
            // Keeps the largest angle over the 80 frames, since any single frame may catch the leg
            // passing close to its starting pose.
            legSwing = std::max(legSwing, engine::Angle(Child("Hips/LegL").localRotation(), hip));
            kneeBend =
                std::max(kneeBend, engine::Angle(Child("Hips/LegL/ShinL").localRotation(), knee));
        }
        EXPECT_GT(legSwing, 20.0f);
        EXPECT_GT(kneeBend, 30.0f);

        for (const char* attack : {"AttackO", "AttackX"}) {
            a.SetTrigger(attack);
            t.Step();
            EXPECT_EQ(State(a), std::string("Base Layer.") + attack);
            // The attack has to last beyond 50 frames after its entry and then end by itself
            // within the 20 that follow.
            t.Step(50);
            EXPECT_EQ(State(a), std::string("Base Layer.") + attack);
            EXPECT_TRUE(StepUntil(a, "Base Layer.Locomotion", 20)) << attack;
        }
        // Five frames in, the attack is still running, so Damage0 is shown to interrupt it.
        a.SetTrigger("AttackO");
        t.Step(5);
        a.SetTrigger("Damage0");
        t.Step();
        EXPECT_EQ(State(a), "Base Layer.Damage0");
        EXPECT_TRUE(StepUntil(a, "Base Layer.Locomotion", 40));

        for (const char* death : {"Death0", "Death1", "Death2"}) {
            // A fresh zombie for each death, because the one before is still lying in its death
            // state. Child takes no animator; the hips checked below are those of the model
            // spawned last.
            Animator& z = Spawn(controller);
            t.Step();
            z.SetTrigger(death);
            t.Step(100);
            EXPECT_EQ(State(z), std::string("Base Layer.") + death);
            EXPECT_LT(Child("Hips").localPosition().y, 0.3f) << death;
        }
    }
}

}  // namespace
}  // namespace nftest
