#pragma once
// Shared pieces of the animation tests: a recording state behaviour, stand-ins for the
// game's five movement behaviours (registered under their names, with their fields), and a
// fixture that parses controllers from text and puts an animator on a small humanoid.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationComponents.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

namespace nftest {

// Every Recorder call, "<label>.<enter|update|exit> <shortName> L<layer>", in call order.
std::vector<std::string>& AnimJournal();

class Recorder : public engine::StateMachineBehaviour {
    NF_STATE_BEHAVIOUR(Recorder)
  public:
    void Reflect(engine::FieldVisitor& v) override {
        v("label", label);
        v("gain", gain, {.min = 0.0, .max = 10.0});
        v("offsets", offsets);
    }
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo& info,
                      int layer) override {
        Note("enter", info, layer);
    }
    void OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info,
                       int layer) override {
        ++updates;
        Note("update", info, layer);
    }
    void OnStateExit(engine::Animator&, const engine::AnimatorStateInfo& info, int layer) override {
        Note("exit", info, layer);
    }

    std::string label;
    float gain = 1.0f;
    std::vector<engine::Vec3> offsets;
    int updates = 0;  // not a field: per instance

  private:
    void Note(const char* what, const engine::AnimatorStateInfo& info, int layer) {
        AnimJournal().push_back(label + "." + what + " " + std::string(info.shortName) + " L" +
                                std::to_string(layer));
    }
};

// Stand-ins for the game's movement behaviours, with the fields the player's controller sets.
#define NF_TEST_STAND_IN(Name)                          \
    class Name : public engine::StateMachineBehaviour { \
        NF_STATE_BEHAVIOUR(Name)                        \
      public:                                           \
        void Reflect(engine::FieldVisitor& v) override; \
        float field = 0.0f;                             \
    };
NF_TEST_STAND_IN(LocomotionState)
NF_TEST_STAND_IN(DodgeState)
NF_TEST_STAND_IN(JumpUpState)
NF_TEST_STAND_IN(FallingState)
NF_TEST_STAND_IN(LandState)
#undef NF_TEST_STAND_IN

void RegisterMovementStandIns(engine::StateBehaviourRegistry& registry);

class AnimationTest : public ::testing::Test {
  protected:
    void SetUp() override;

    engine::StateBehaviourRegistry& Behaviours() { return engine::StateBehaviourRegistry::Of(*t); }
    // Parses `json` as "animators/Test.json"; the test fails if the file is refused.
    std::shared_ptr<engine::AnimatorController> Parse(const std::string& json);
    // A live scene with "Actor" and its child "Model" carrying an Animator on `controller`;
    // the model holds the documented humanoid children (Hips, Hips/Body, ...).
    engine::Animator& Spawn(std::shared_ptr<engine::AnimatorController> controller);
    engine::Transform& Child(const std::string& path);

    TestEngine t;
    engine::GameObject* model = nullptr;
};

}  // namespace nftest
