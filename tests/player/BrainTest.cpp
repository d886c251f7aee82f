// The brain's camera-relative move direction, the blackboard's facing priority, jump and
// dodge requests, and the ground test on real colliders.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "support/PlayerRig.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::Vec2;
using engine::Vec3;

// Checks the brain and its blackboard on a real scene. SetUp builds the rig and takes one step so
// that the components are live; the tests then set camera rotation, directions, actor state or
// height by hand and read the answer back. Apart from the ground test, no further step is taken,
// so the answers must come from the state at the moment of the call.
class BrainTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Brain", [&](engine::Scene& s) { rig.Build(s); });
        t.Step();
    }
    TestEngine t;
    PlayerRig rig;
};

// The stick's y runs along the camera's forward and its x along the camera's right, both laid
// flat. Seen from straight above, forward flattens to nothing, so the stick {1, 1} keeps only its
// x part and still comes back at length 1.
TEST_F(BrainTest, MoveDirectionFollowsTheFlattenedCameraAxes) {
    struct Case {
        Vec3 cameraEuler;
        Vec2 stick;
        input_action_state state;
        Vec3 expected;
    };
    const Case cases[] = {
        {{45, 0, 0}, {0, 1}, input_action_state::press, {0, 0, 1}},     // tilt removed
        {{45, 0, 0}, {0.1f, 0}, input_action_state::press, {1, 0, 0}},  // full length
        {{45, 90, 0}, {0, 1}, input_action_state::press, {1, 0, 0}},    // camera turned right
        {{45, 0, 0}, {0, 1}, input_action_state::release, {0, 0, 0}},   // released
        {{90, 0, 0}, {0, 1}, input_action_state::press, {0, 0, 0}},     // looking straight down
        {{90, 0, 0}, {1, 1}, input_action_state::press, {1, 0, 0}},     // only x moves
        {{45, 0, 0}, {0.6f, 0.8f}, input_action_state::press, {0.6f, 0, 0.8f}},
    };
    for (const Case& c : cases) {
        rig.camera->transform().SetRotation(engine::FromEuler(c.cameraEuler));
        ExpectNear(rig.brain->CalculateMoveDir(c.stick, c.state), c.expected, 1e-5f);
    }
}

TEST_F(BrainTest, FacingPrefersShootThenAutoAimThenMove) {
    Quorvel::Blackboard& bb = *rig.blackboard;
    bb.ChangeMoveDir({1, 0, 0});
    bb.ApplyForwardDirForActor();
    ExpectNear(rig.root->transform().forward(), {1, 0, 0}, 1e-5f);
    // The move direction stays set here, and both earlier directions stay set when the shoot
    // direction comes, so each new facing proves that it outranks the ones before it.
    bb.ChangeAutoAimDir({0, 0, -1});
    bb.ApplyForwardDirForActor();
    ExpectNear(rig.root->transform().forward(), {0, 0, -1}, 1e-5f);
    bb.ChangeShootDir({-1, 0, 0});
    bb.ApplyForwardDirForActor();
    ExpectNear(rig.root->transform().forward(), {-1, 0, 0}, 1e-5f);
    bb.ChangeShootDir({});
    bb.ChangeAutoAimDir({});
    bb.ChangeMoveDir({});
    bb.ApplyForwardDirForActor();
    ExpectNear(rig.root->transform().forward(), {-1, 0, 0}, 1e-5f, "no opinion keeps the facing");
}

TEST_F(BrainTest, JumpAndDodgeOnlyStartFromLocomotion) {
    rig.blackboard->actorState = actor_action_state_dodge;
    rig.brain->OnJump();
    EXPECT_FALSE(rig.animator->IsTriggerSet("Jump"));
    rig.blackboard->actorState = actor_action_state_locomotion;
    rig.brain->OnJump();
    EXPECT_TRUE(rig.animator->IsTriggerSet("Jump"));
    // No step has run since the Jump trigger was set, so the actor state is still locomotion and
    // the dodge may start too.
    rig.brain->OnDodge();
    EXPECT_TRUE(rig.animator->IsTriggerSet("Dodge"));
}

TEST_F(BrainTest, GroundedOnlyAboveTerrainWithinReach) {
    EXPECT_TRUE(rig.brain->IsGrounded());
    rig.root->transform().SetPosition({0, 0.5f, 0});
    t.Step();
    EXPECT_FALSE(rig.brain->IsGrounded()) << "the ray reaches 0.15 below the origin";
    rig.root->transform().SetPosition({0, 0.1f, 0});
    EXPECT_TRUE(rig.brain->IsGrounded());
    rig.ground->SetLayer(t->settings().NameToLayer("Default"));
    t.Step();
    // Height 0 is well within the ray's reach, so only the changed layer can make the answer
    // false.
    rig.root->transform().SetPosition({0, 0.0f, 0});
    EXPECT_FALSE(rig.brain->IsGrounded()) << "ground that is not Terrain does not count";
}

}  // namespace
}  // namespace nftest

namespace nftest {
namespace {

TEST_F(BrainTest, FallingWhenNotRisingAndOffTheGround) {
    EXPECT_FALSE(rig.brain->IsFalling()) << "standing on the terrain";
    rig.root->transform().SetPosition({0, 5, 0});
    rig.controller->Move({0, -0.2f, 0});  // sinking: velocity y below 0.1
    EXPECT_TRUE(rig.brain->IsFalling());
    // From 4.8 up to 5.8, still far off the ground: the upward velocity alone decides.
    rig.controller->Move({0, 1.0f, 0});  // rising
    EXPECT_FALSE(rig.brain->IsFalling());
}

}  // namespace
}  // namespace nftest
