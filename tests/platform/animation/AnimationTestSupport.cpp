#include "platform/animation/AnimationTestSupport.h"

namespace nftest {

std::vector<std::string>& AnimJournal() {
    // Built on first use and kept until the process ends, so entries outlive a test unless SetUp
    // clears them.
    static std::vector<std::string> journal;
    return journal;
}

void LocomotionState::Reflect(engine::FieldVisitor&) {}
void DodgeState::Reflect(engine::FieldVisitor& v) {
    v("dodgeStartSpeed", field);
}
void JumpUpState::Reflect(engine::FieldVisitor& v) {
    v("jumpStartSpeed", field);
}
void FallingState::Reflect(engine::FieldVisitor& v) {
    v("gravityFactor", field);
}
void LandState::Reflect(engine::FieldVisitor&) {}

// Registration has to come before a controller naming these states is parsed.
void RegisterMovementStandIns(engine::StateBehaviourRegistry& registry) {
    registry.Register<LocomotionState>();
    registry.Register<DodgeState>();
    registry.Register<JumpUpState>();
    registry.Register<FallingState>();
    registry.Register<LandState>();
}

void AnimationTest::SetUp() {
    engine::RegisterAnimationAssets(*t);
    Behaviours().Register<Recorder>();
    AnimJournal().clear();
}

std::shared_ptr<engine::AnimatorController> AnimationTest::Parse(const std::string& json) {
    auto controller = engine::AnimatorControllerLoader::Parse("animators/Test.json", json,
                                                              Behaviours(), t->resources());
    // A non-fatal check, since a function that returns a value cannot use ASSERT; the loader's own
    // message is printed on failure.
    EXPECT_TRUE(controller->IsValid()) << controller->loadError;
    // The text never came from a file, so the path is filled in by hand, without the extension.
    controller->path = "animators/Test";
    return controller;
}

engine::Animator& AnimationTest::Spawn(std::shared_ptr<engine::AnimatorController> controller) {
    engine::Animator* animator = nullptr;
    t.LoadScene("Anim", [&](engine::Scene& s) {
        auto& actor = s.CreateObject("Actor");
        model = &s.CreateObject("Model", &actor.transform());
        auto& hips = s.CreateObject("Hips", &model->transform());
        // Local offsets add up: hips at 0.9, body at 1.0 and head at 1.6 above the model.
        hips.transform().SetLocalPosition({0.0f, 0.9f, 0.0f});
        auto& body = s.CreateObject("Body", &hips.transform());
        body.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
        s.CreateObject("Head", &body.transform()).transform().SetLocalPosition({0, 0.6f, 0});
        // Each limb: the joint at the body, the elbow or knee halfway, the hand at the end.
        for (const char side : {'L', 'R'}) {
            // Mirrors the limbs across x, so the left arm sits at -0.3 and the right one at 0.3.
            const float x = side == 'L' ? -1.0f : 1.0f;
            auto& arm = s.CreateObject(std::string("Arm") + side, &body.transform());
            arm.transform().SetLocalPosition({0.3f * x, 0.5f, 0.0f});
            s.CreateObject(std::string("Hand") + side, &arm.transform())
                .transform()
                .SetLocalPosition({0, -0.6f, 0});
            // The forearm is a sibling of the hand, not its parent, so turning the forearm alone
            // does not move the hand.
            s.CreateObject(std::string("Forearm") + side, &arm.transform())
                .transform()
                .SetLocalPosition({0, -0.3f, 0});
            auto& leg = s.CreateObject(std::string("Leg") + side, &hips.transform());
            leg.transform().SetLocalPosition({0.12f * x, 0, 0});
            s.CreateObject(std::string("Shin") + side, &leg.transform())
                .transform()
                .SetLocalPosition({0, -0.45f, 0});
        }
        animator = &model->AddComponent<engine::Animator>();
        animator->controller = std::move(controller);
    });
    return *animator;
}

engine::Transform& AnimationTest::Child(const std::string& path) {
    // The path starts below the model, for example "Hips/Body/Head".
    engine::Transform* found = model->transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
}

}  // namespace nftest
