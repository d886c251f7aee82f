// One step of each movement state, with exact displacements.

#include <gtest/gtest.h>

#include "platform/animation/AnimatorStateInfo.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "player/DodgeState.h"
#include "player/FallingState.h"
#include "player/JumpUpState.h"
#include "player/LandState.h"
#include "player/LocomotionState.h"
#include "support/PlayerRig.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::Vec3;

// Calls the animator states' enter and update methods directly and measures how far each call
// moves the player. After one settling step the brain is disabled, so nothing but the test writes
// the blackboard, and no engine step follows. The frame time is fixed at 0.1 s, which makes each
// displacement a tenth of a speed. The starting position is kept in start, and Moved gives the
// distance from it.
class MovementStateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // High above the ground, so a step moves freely.
        t.LoadScene("Moves", [&](engine::Scene& s) { rig.Build(s, {0, 20, 0}); });
        t.Step();
        rig.brain->SetEnabled(false);  // the test drives the blackboard itself
        // Taken after the step above, which may already have moved the player.
        start = rig.root->transform().position();
        t->time().deltaTime = 0.1f;
        // The soldier's run sound: a looped source on an inactive child, heard while active.
        auto& sound = t.scene().CreateObject("RunSound", &rig.root->transform());
        // Made inactive before the source is added, so the sound cannot start until a state
        // switches the object on.
        sound.SetActive(false);
        runSound = &sound.AddComponent<engine::AudioSource>();
        runSound->clip = t->resources().Load<engine::AudioClip>("sounds/run_loop");
        runSound->loop = true;
        rig.character->runSound = runSound;
    }

    Vec3 Moved() const { return rig.root->transform().position() - start; }

    TestEngine t;
    PlayerRig rig;
    engine::AnimatorStateInfo info;
    Vec3 start{0.0f};
    engine::AudioSource* runSound = nullptr;
};

TEST_F(MovementStateTest, JumpUpRisesByJumpSpeedLessGravity) {
    Quorvel::JumpUpState jump;
    jump.OnStateEnter(*rig.animator, info, 0);  // the first step runs on entry
    // 2.4 up less 0.98 of gravity leaves 1.42. The jump speed has then dropped from 24 to 22.2,
    // that is by 1.8 in one step.
    ExpectNear(Moved(), {0, 24 * 0.1f - 9.8f * 0.1f, 0});
    EXPECT_NEAR(jump.JumpSpeed(), 22.2f, 1e-4f);
    EXPECT_EQ(rig.blackboard->actorState, actor_action_state_jump);
}

TEST_F(MovementStateTest, DodgeThrustsAlongTheFacingAndDecays) {
    rig.root->transform().SetForward({1, 0, 0});
    Quorvel::DodgeState dodge;
    dodge.OnStateEnter(*rig.animator, info, 0);
    EXPECT_EQ(rig.blackboard->actorState, actor_action_state_dodge);
    // Entering only sets the state; the first thrust comes with this update: 6 * 0.1 = 0.6 along
    // the facing. The speed then falls by 1.8 to 4.2.
    dodge.OnStateUpdate(*rig.animator, info, 0);
    ExpectNear(Moved(), {0.6f, -0.98f, 0});
    EXPECT_NEAR(dodge.DodgeSpeed(), 4.2f, 1e-4f);
    // Three more updates take the speed from 4.2 over 2.4 and 0.6 to -1.2. A spent speed must not
    // pull the player backwards, so the next update shows gravity alone.
    for (int i = 0; i < 3; ++i) {
        dodge.OnStateUpdate(*rig.animator, info, 0);
    }
    EXPECT_LE(dodge.DodgeSpeed(), 0.0f);
    start = rig.root->transform().position();
    dodge.OnStateUpdate(*rig.animator, info, 0);
    ExpectNear(Moved(), {0, -0.98f, 0}, 1e-4f, "no thrust once the speed is spent");
}

TEST_F(MovementStateTest, FallingScalesWalkAndFallByGravityFactor) {
    rig.blackboard->ChangeMoveDir({0, 0, 1});
    Quorvel::FallingState falling;
    falling.gravityFactor = 0.5f;
    falling.OnStateEnter(*rig.animator, info, 0);
    // Half of the usual fall, 0.98 * 0.5 = 0.49, and half of the usual walk, 0.4 * 0.5 = 0.2, both
    // already on entry.
    ExpectNear(Moved(), {0, -0.49f, 0.2f});
    EXPECT_EQ(rig.blackboard->actorState, actor_action_state_falling);
}

TEST_F(MovementStateTest, LocomotionFeedsSpeedsRelativeToTheFacingAndTheRunSound) {
    // In order: the sound goes on with any movement along either axis, off without any.
    struct Case {
        Vec3 facing;
        Vec3 move;
        float ySpeed;
        float xSpeed;
        bool running;
    };
    // One state object and one sound run through all the cases, so each starts from what the last
    // one left. That is how the sound is seen starting, stopping, starting again and carrying on.
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 1}, 1.0f, 0.0f, true},
        {{1, 0, 0}, {0, 0, 0}, 0.0f, 0.0f, false},
        {{0, 0, 1}, {0, 0, -1}, -1.0f, 0.0f, true},  // aiming backwards
        {{0, 0, 1}, {0, 0, 0}, 0.0f, 0.0f, false},
        {{0, 0, 1}, {1, 0, 0}, 0.0f, 1.0f, true},  // sideways: XSpeed alone
        {{0, 0, 1}, {1, 0, 0}, 0.0f, 1.0f, true},  // still running: it keeps playing
    };
    Quorvel::LocomotionState locomotion;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "move " << c.move.x << ", " << c.move.z);
        rig.root->transform().SetForward(c.facing);
        rig.blackboard->ChangeMoveDir(c.move);
        // Measured afresh, since the player keeps the distance of the earlier cases.
        start = rig.root->transform().position();
        locomotion.OnStateUpdate(*rig.animator, info, 0);
        EXPECT_NEAR(rig.animator->GetFloat("YSpeed"), c.ySpeed, 1e-5f);
        EXPECT_NEAR(rig.animator->GetFloat("XSpeed"), c.xSpeed, 1e-5f);
        // Walking covers 4 * 0.1 = 0.4 in world space whatever the facing, and gravity pulls down
        // by 0.98 even when standing.
        ExpectNear(Moved(), c.move * 0.4f + Vec3(0, -0.98f, 0));
        EXPECT_EQ(runSound->isPlaying(), c.running);
        EXPECT_EQ(runSound->gameObject().activeSelf(), c.running);
    }
}

TEST_F(MovementStateTest, LandingMovesNothing) {
    // A move direction is set on purpose: landing must ignore it, and gravity as well, both on
    // entry and on update.
    rig.blackboard->ChangeMoveDir({1, 0, 0});
    Quorvel::LandState land;
    land.OnStateEnter(*rig.animator, info, 0);
    land.OnStateUpdate(*rig.animator, info, 0);
    ExpectNear(Moved(), {0, 0, 0});
    EXPECT_EQ(rig.blackboard->actorState, actor_action_state_land);
}

TEST_F(MovementStateTest, ADisabledControllerStopsMovementButNotTheParameters) {
    rig.root->transform().SetForward({0, 0, 1});
    Quorvel::LocomotionState locomotion;
    rig.controller->SetEnabled(false);
    rig.blackboard->ChangeMoveDir({0, 0, 1});
    locomotion.OnStateUpdate(*rig.animator, info, 0);
    ExpectNear(Moved(), {0, 0, 0});
    EXPECT_NEAR(rig.animator->GetFloat("YSpeed"), 1.0f, 1e-5f);
    EXPECT_FALSE(runSound->isPlaying()) << "the run sound is left as it was: off";

    // The second half needs the sound running, so the controller comes back for one update to
    // start it. After that a standstill reaches the animator, but the sound plays on because the
    // controller is off again.
    rig.controller->SetEnabled(true);
    locomotion.OnStateUpdate(*rig.animator, info, 0);
    ASSERT_TRUE(runSound->isPlaying());
    rig.controller->SetEnabled(false);
    rig.blackboard->ChangeMoveDir({0, 0, 0});
    locomotion.OnStateUpdate(*rig.animator, info, 0);
    EXPECT_NEAR(rig.animator->GetFloat("YSpeed"), 0.0f, 1e-5f);
    EXPECT_TRUE(runSound->isPlaying()) << "the run sound is left as it was: on";
}

}  // namespace
}  // namespace nftest
