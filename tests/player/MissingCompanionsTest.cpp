// A player without the companions its parts look up still loads and runs, and says what is
// missing.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/PlayerRig.h"

namespace nftest {
namespace {

// Loads a player that has input, brain, character and blood but no blackboard, controller or
// animator, and puts a blackboard alone on another object. The stick is pushed for thirty frames,
// then the player is hurt and told to shoot; all of this must pass without a crash. The stray
// board must stay untouched, and the log must name the object and the part it lacks.
TEST(MissingCompanionsTest, APlayerWithoutBlackboardControllerOrAnimatorStillRuns) {
    TestEngine t;
    engine::LogCapture log;
    // This rig is never built; it only lends its SetStick.
    PlayerRig sticks;
    Character* character = nullptr;
    Quorvel::Blackboard* board = nullptr;
    t.LoadScene("Bare", [&](engine::Scene& s) {
        auto& player = s.CreateObject("Bare Player");
        player.SetTag("Player");
        player.AddComponent<InputComponent>();
        player.AddComponent<Quorvel::ActorBrain>();
        character = &player.AddComponent<Character>();
        player.AddComponent<ActorBlood>();
        auto& other = s.CreateObject("Board Only");
        board = &other.AddComponent<Quorvel::Blackboard>();
        auto& world = s.CreateObject("GameWorld").AddComponent<GameWorld>();
        world.joystick = &s.CreateObject("Move").AddComponent<engine::Joystick>();
    });
    sticks.SetStick(*t, engine::JoystickRole::Move, {1, 0}, true);
    t.Step(30);
    character->GetComponent<ActorBlood>()->OnDamage(200);
    character->Shoot();
    EXPECT_FALSE(character->IsAlive());
    EXPECT_EQ(board->MoveDir(), engine::Vec3(0.0f));
    EXPECT_TRUE(log.Contains("Character on Bare Player: no Blackboard"));
    EXPECT_TRUE(log.Contains("Blackboard on Board Only: no animator !!!"));
    EXPECT_TRUE(log.Contains("Blackboard on Board Only: no character controller !!!"));
}

}  // namespace
}  // namespace nftest
