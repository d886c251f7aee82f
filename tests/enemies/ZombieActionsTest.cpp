// The six zombie actions on a real zombie and player: the transition table, patrol turning
// back, chase speeds, the delayed blow, damage and death.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ZombieRig.h"
#include "platform/audio/Audio.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Trace.h"
#include "support/PlayerRig.h"
#include "support/VectorExpect.h"
#include "world/SimpleObjectPool.h"

namespace nftest {
namespace {

using engine::Vec3;

// Steps without a time are 0.02 s long, so 50 frames make a second. The frame counts in these
// tests rest on that.
class ZombieActionsTest : public ::testing::Test {
  protected:
    // The player is built first because the sound pool and the kill sound are hung on its world.
    // `extra` runs last but still inside the load, so what it adds is there before the first
    // frame. The step at the end gives everything one frame before a test begins.
    void SetUp() override {
        t.LoadScene("Zombies", [&](engine::Scene& s) {
            player.Build(s, {0.0f, 0.0f, 5.0f});
            zombie.Build(s);
            auto emitter = t->resources().Load<engine::Prefab>("prefabs/effects/SoundEmitter");
            auto& pool = s.CreateObject("Sound Pool").AddComponent<SimpleObjectPool>();
            pool.poolType = simple_object_pool_type_sound;
            pool.poolObjectPrefab = &emitter->root();
            player.world->soundPool = &pool;
            player.world->killedEffect =
                t->resources().Load<engine::AudioClip>("sounds/bullet_hit");
            extra(s);
        });
        t.Step();
    }

    // Puts the player `distance` ahead of the zombie (along +Z), or hides it.
    void PlayerAt(float distance) {
        // Undoes an earlier `NoPlayer`, so cases that share one player do not affect each other. A
        // negative distance puts the player behind the zombie.
        player.root->SetActive(true);
        player.root->transform().SetPosition({0.0f, 0.0f, distance});
    }
    void NoPlayer() { player.root->SetActive(false); }
    // The zombie back at the origin facing +Z, in `type`, thinking every frame.
    void Reset(ai_action_type type) {
        zombie.root->transform().SetPositionAndRotation({0, 0, 0}, engine::Identity());
        // Without a wait between thoughts one step is enough to see a decision.
        zombie.ai->thinkingTime = 0.0f;
        zombie.ai->SetCurActionType(type);
    }
    int PlayerBlood() const { return player.blood->CurBlood(); }
    // Counts by the start of the name because a sound can come in numbered variants:
    // "sounds/zombie_damage" matches both `_0` and `_1`. The list of played clips covers the whole
    // test, so the result is a running total, not the count since the last step.
    int Played(const std::string& prefix) {
        int n = 0;
        for (const auto& p : engine::Audio::Of(*t).played()) {
            n += p.clip.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return n;
    }

    TestEngine t;
    PlayerRig player;
    ZombieRig zombie;
    // A derived fixture must set this before it calls the base `SetUp`, which runs it once while
    // the scene loads.
    std::function<void(engine::Scene&)> extra = [](engine::Scene&) {};
};

TEST_F(ZombieActionsTest, TransitionTable) {
    enum Where { None, Ahead5, Ahead1_5, Behind5, Far20 };
    struct Case {
        ai_action_type from;
        Where where;
        ai_action_type to;
    };
    // The rows run in order on one zombie. The attack row with the player far away relies on no
    // swing having happened yet, so the row in which the zombie does swing has to come after it.
    const Case cases[] = {
        {ai_action_type_idle, Ahead5, ai_action_type_chase},
        {ai_action_type_idle, None, ai_action_type_patrol},
        {ai_action_type_idle, Behind5, ai_action_type_patrol},
        {ai_action_type_patrol, Ahead5, ai_action_type_chase},
        {ai_action_type_patrol, Far20, ai_action_type_patrol},
        {ai_action_type_chase, None, ai_action_type_chase},
        {ai_action_type_chase, Far20, ai_action_type_patrol},
        {ai_action_type_chase, Ahead1_5, ai_action_type_attack},
        {ai_action_type_chase, Ahead5, ai_action_type_chase},
        {ai_action_type_attack, None, ai_action_type_attack},
        // Never swung: the cool-down is over and no attack animation plays.
        {ai_action_type_attack, Far20, ai_action_type_idle},
        {ai_action_type_attack, Ahead1_5, ai_action_type_attack},
    };
    for (const Case& c : cases) {
        Reset(c.from);
        switch (c.where) {
            case None:
                NoPlayer();
                break;
            case Ahead5:
                PlayerAt(5.0f);
                break;
            case Ahead1_5:
                PlayerAt(1.5f);
                break;
            case Behind5:
                PlayerAt(-5.0f);
                break;
            case Far20:
                PlayerAt(20.0f);
                break;
        }
        // One step shows one transition: a zombie that leaves attack is seen in idle, not yet in
        // whatever idle would choose next.
        t.Step();
        EXPECT_EQ(zombie.ai->ActionType(), c.to)
            << "from " << c.from << ", player case " << c.where;
    }
}

TEST_F(ZombieActionsTest, ChasesAtSixWhenNearAndThreeWhenFar) {
    Reset(ai_action_type_chase);
    PlayerAt(2.5f);
    t.Step();
    EXPECT_EQ(zombie.agent->speed, 6.0f);
    EXPECT_FALSE(zombie.agent->isStopped);
    // Turns the zombie back to +Z. The player is then placed about 85 degrees to its side at a
    // distance of about 2.51, nearly the same as before, so the angle is what differs between the
    // two cases.
    Reset(ai_action_type_chase);
    // Off to the side: the zombie turns to the player before the near-by test.
    player.root->transform().SetPosition({2.5f, 0.0f, 0.2f});
    t.Step();
    EXPECT_EQ(zombie.agent->speed, 6.0f);
    Reset(ai_action_type_chase);
    PlayerAt(5.0f);
    t.Step();
    EXPECT_EQ(zombie.agent->speed, 3.0f);
    ExpectNear(zombie.agent->destination(), {0, 0, 5}, 0.05f, "destination");
    EXPECT_EQ(zombie.animator->GetFloat("ForwardSpeed"), 1.0f);
}

TEST_F(ZombieActionsTest, ADamagedZombieFlinchesOnceAndIdlesAfterItsHurtTime) {
    // Too far away to be chased, so the idle state at the end of the test leads to patrol.
    PlayerAt(20.0f);
    Reset(ai_action_type_patrol);
    t.Step();
    zombie.ai->OnAttackedByBullet();
    t.Step();  // 0.02 s hurt
    EXPECT_EQ(zombie.ai->ActionType(), ai_action_type_damage);
    EXPECT_TRUE(zombie.agent->isStopped);
    EXPECT_EQ(Played("sounds/zombie_damage"), 1);
    // Another 0.4 s, so the animator has time to get into the flinch state.
    t.Step(20);
    EXPECT_TRUE(zombie.animator->GetCurrentAnimatorStateInfo(0).IsName("Damage0"));
    // A second hit while hurt: blood falls, nothing restarts.
    zombie.ai->OnAttackedByBullet();
    // The loss shows as soon as the call returns, with no step between. Two hits leave 60.
    EXPECT_EQ(zombie.ai->blood, 60.0f);
    // Frames since the first hit are 1 + 20 + 29 = 50. The second hit came at 0.42 s; had it
    // restarted the hurt time, the zombie would still be in damage at the end of this test.
    t.Step(29);  // 1.0 s hurt: not yet over
    EXPECT_EQ(zombie.ai->ActionType(), ai_action_type_damage);
    EXPECT_EQ(Played("sounds/zombie_damage"), 1);
    t.Step(1);  // 1.02 s: back to idle, which decides at once
    t.Step(1);
    EXPECT_EQ(zombie.ai->ActionType(), ai_action_type_patrol);
}

class PatrolInABox : public ZombieActionsTest {
    void SetUp() override {
        // Walls 2 units away on every side: whatever direction is drawn, the probe hits.
        extra = [](engine::Scene& s) {
            // The centre at 2.2 less half the thickness of 0.4 puts the inner face at 2.0. A
            // length of 5 reaches from -2.5 to 2.5, past the neighbouring walls' faces, so the
            // corners are closed.
            AddBox(s, "Obstacle", {0, 1, 2.2f}, {5, 2, 0.4f});
            AddBox(s, "Obstacle", {0, 1, -2.2f}, {5, 2, 0.4f});
            AddBox(s, "Wall", {2.2f, 1, 0}, {0.4f, 2, 5});
            AddBox(s, "Wall", {-2.2f, 1, 0}, {0.4f, 2, 5});
        };
        ZombieActionsTest::SetUp();
    }
};

// Patrol meets a wall in each frame here. The player stands inside the box, so staying in patrol
// shows that the obstacle is handled before the zombie looks for a target.
TEST_F(PatrolInABox, TurnsBackExactlyWithoutWalkingOrLooking) {
    PlayerAt(1.0f);  // in sight, but the obstacle comes first
    Reset(ai_action_type_patrol);
    t.Step();
    // The direction is drawn, so the test keeps whatever came out and compares the next frame with
    // its opposite.
    const Vec3 first = zombie.root->transform().forward();
    t.Step();
    ExpectNear(zombie.root->transform().forward(), -first, 1e-5f, "reversed");
    EXPECT_EQ(zombie.ai->ActionType(), ai_action_type_patrol);
    // The factor (1, 0, 1) drops the height, as only movement along the ground is judged.
    ExpectNear(zombie.root->transform().position() * Vec3(1, 0, 1), {0, 0, 0}, 1e-3f, "stood");
}

class PatrolInAPen : public ZombieActionsTest {
    void SetUp() override {
        // An 8 by 8 pen with a 2.4-unit gap in its east wall: from anywhere inside, a probe
        // meets a wall before a walk's 3 seconds are over, so every walk ends in a turn.
        extra = [](engine::Scene& s) {
            AddBox(s, "Obstacle", {0, 1, 4.2f}, {8.8f, 2, 0.4f});
            AddBox(s, "Obstacle", {0, 1, -4.2f}, {8.8f, 2, 0.4f});
            AddBox(s, "Wall", {-4.2f, 1, 0}, {0.4f, 2, 8.8f});
            AddBox(s, "Wall", {4.2f, 1, 2.7f}, {0.4f, 2, 3.0f});
            AddBox(s, "Wall", {4.2f, 1, -2.7f}, {0.4f, 2, 3.0f});
        };
        ZombieActionsTest::SetUp();
    }
};

TEST_F(PatrolInAPen, TurnsOffALineItKeepsTurningBackOnAndFindsTheWayOut) {
    // Turning back exactly, and timing a new walk from every turn, a zombie between two
    // obstacles nearer than a walk's length paces one line for ever.
    NoPlayer();
    Reset(ai_action_type_patrol);
    t.Step(50);  // on its line
    const Vec3 first = zombie.root->transform().forward();
    bool turnedOff = false;
    bool out = false;
    for (int frame = 0; frame < 6000 && !out; ++frame) {  // two minutes
        t.Step();
        const Vec3 facing = zombie.root->transform().forward();
        turnedOff = turnedOff || std::abs(glm::dot(facing, first)) < 0.99f;
        out = zombie.root->transform().position().x > 4.6f;
    }
    EXPECT_TRUE(turnedOff);
    EXPECT_TRUE(out) << "still in the pen at " << zombie.root->transform().position().x << ", "
                     << zombie.root->transform().position().z;
}

TEST_F(ZombieActionsTest, PatrolWalksItsDirectionWithTheController) {
    PlayerAt(20.0f);
    Reset(ai_action_type_patrol);
    t.Step();
    const Vec3 dir = zombie.root->transform().forward();
    EXPECT_NEAR(dir.y, 0.0f, 1e-5f);
    // Measured after the first step, which has already picked and faced a direction; the ten
    // frames that follow are 0.2 s of walking.
    const Vec3 before = zombie.root->transform().position();
    t.Step(10);
    const Vec3 moved = (zombie.root->transform().position() - before) * Vec3(1, 0, 1);
    // Ten frames of 2 units per second, give or take the agent's own settling.
    EXPECT_NEAR(engine::Magnitude(moved), 0.4f, 0.05f);
    // A dot product of 0.99 allows about 8 degrees between the path walked and the direction
    // faced.
    EXPECT_GT(glm::dot(engine::Normalized(moved), dir), 0.99f);
    EXPECT_NEAR(zombie.animator->GetFloat("ForwardSpeed"), 0.8f, 1e-6f);
}

TEST_F(ZombieActionsTest, TheBlowLandsOneSecondAfterTheSwing) {
    Reset(ai_action_type_attack);
    PlayerAt(1.5f);
    t.Step();  // swings at once: the cool-down starts over
    EXPECT_TRUE(zombie.agent->isStopped);
    // Counted from the swing, 45 frames are 0.9 s and ten more make 1.1 s, so the two checks close
    // in on the landing at 1 s from both sides.
    t.Step(45);
    EXPECT_EQ(PlayerBlood(), 100);
    t.Step(10);
    EXPECT_EQ(PlayerBlood(), 90);
    // No second swing before the cool-down has passed.
    t.Step(40);
    EXPECT_EQ(PlayerBlood(), 90);
    // This makes 3.1 s since the first swing. A blow lands a second after its swing, so the second
    // swing must have come by about 2.1 s, and there is no third blow yet.
    t.Step(60);
    EXPECT_EQ(PlayerBlood(), 80);
}

// On 0.25 s frames the cool-down's clock lands on its 2 s exactly; the next swing needs it
// past that, so blows land 9 frames apart and a player out of reach is given up on the ninth.
TEST_F(ZombieActionsTest, SwingsOrLeavesOnlyOnceTheCoolDownIsPast) {
    Reset(ai_action_type_attack);
    PlayerAt(1.5f);
    t.Step(1, 0.25f);  // swings at once: the cool-down starts over
    PlayerAt(5.0f);    // seen, but out of the attack field
    t.Step(8, 0.25f);
    EXPECT_EQ(zombie.ai->ActionType(), ai_action_type_attack) << "2 s after the swing";
    t.Step(1, 0.25f);
    EXPECT_NE(zombie.ai->ActionType(), ai_action_type_attack) << "left once past 2 s";

    Reset(ai_action_type_attack);
    PlayerAt(1.5f);
    std::vector<int> blows;
    int blood = PlayerBlood();
    for (int frame = 0; frame < 30; ++frame) {
        t.Step(1, 0.25f);
        if (PlayerBlood() != blood) {
            blows.push_back(frame);
            blood = PlayerBlood();
        }
    }
    ASSERT_GE(blows.size(), 3u);
    EXPECT_EQ(blows[1] - blows[0], 9);
    EXPECT_EQ(blows[2] - blows[1], 9);
}

// The player is within reach at the swing and out of it a second later. A distance taken at the
// swing would have cost 10 blood.
TEST_F(ZombieActionsTest, TheBlowIsJudgedWhenItLands) {
    Reset(ai_action_type_attack);
    PlayerAt(1.5f);
    t.Step();
    PlayerAt(2.5f);  // out of the damage radius (2) when the blow lands
    t.Step(60);
    EXPECT_EQ(PlayerBlood(), 100);
}

// A blow is not called off when the zombie leaves attack. Five hits kill it right after the swing,
// well before the blow is due, and the player still loses 10.
TEST_F(ZombieActionsTest, ABlowUnderWayLandsEvenIfTheZombieDied) {
    Reset(ai_action_type_attack);
    PlayerAt(1.5f);
    t.Step();
    for (int i = 0; i < 5; ++i) {
        zombie.ai->OnAttackedByBullet();
    }
    t.Step(60);
    EXPECT_TRUE(zombie.ai->IsDeath());
    EXPECT_EQ(PlayerBlood(), 90);
}

// Unlike a dead zombie, whose object is still there, a destroyed one takes its pending blow with
// it. The rig's pointers lead to nothing after the steps, so only the player is read.
TEST_F(ZombieActionsTest, ABlowWhosePlayerOrZombieIsGoneDoesNothing) {
    Reset(ai_action_type_attack);
    PlayerAt(1.5f);
    t.Step();
    t->Destroy(*zombie.root);
    t.Step(60);
    EXPECT_EQ(PlayerBlood(), 100);
}

// Here the target vanishes before the blow lands. The player's blood can't be read any more, so
// the zombie's state is what is checked.
TEST_F(ZombieActionsTest, ABlowWhosePlayerIsGoneDoesNotCrash) {
    Reset(ai_action_type_attack);
    PlayerAt(1.5f);
    t.Step();
    t->Destroy(*player.root);
    t.Step(60);
    EXPECT_EQ(zombie.ai->ActionType(), ai_action_type_attack);  // no player: it waits
}

// In the transition table a zombie that has not swung leaves attack at once when the player is far
// off. Here the swing just made holds it in attack although its target is out of reach.
TEST_F(ZombieActionsTest, AttackLastsWhileTheSwingAndCoolDownRun) {
    Reset(ai_action_type_attack);
    PlayerAt(1.5f);
    t.Step();
    PlayerAt(5.0f);  // seen, but out of the attack field
    t.Step(75);      // 1.5 s after the swing
    EXPECT_EQ(zombie.ai->ActionType(), ai_action_type_attack);
    t.Step(30);  // 2.1 s: it left attack (idle, which at once chases again)
    EXPECT_EQ(zombie.ai->ActionType(), ai_action_type_chase);
}

TEST_F(ZombieActionsTest, DeathFallsSpeaksAndIsRemovedLater) {
    std::vector<engine::TraceRecord> kills;
    const int sink = engine::Trace::AddSink([&](const engine::TraceRecord& r) {
        if (r.type == "kill") {
            kills.push_back(r);
        }
    });
    PlayerAt(20.0f);
    zombie.ai->deathDelayRemvoveTime = 2.0f;
    zombie.root->transform().SetPosition({1, 0, 2});
    // Turns false once the controller is gone, which a raw pointer could not tell.
    engine::Ref<AiController> ref = zombie.ai;
    for (int i = 0; i < 5; ++i) {
        zombie.ai->OnAttackedByBullet();
    }
    t.Step();
    // Removed before the first `ASSERT`, which leaves the test on failure: a sink left behind
    // would write to a `kills` that no longer exists.
    engine::Trace::RemoveSink(sink);
    // The layer and the agent change in the same step that handles the death, long before the body
    // is removed.
    EXPECT_EQ(zombie.root->layer(), t->settings().NameToLayer("Death"));
    EXPECT_FALSE(zombie.agent->enabled());
    EXPECT_EQ(Played("sounds/zombie_death"), 1);
    EXPECT_EQ(Played("sounds/bullet_hit"), 1);  // the game world's kill sound
    ASSERT_EQ(kills.size(), 1u);
    const auto& fields = kills[0].fields;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].first, "kind");
    EXPECT_EQ(std::get<int>(fields[0].second), static_cast<int>(enemy_type_zombie_tank));
    EXPECT_EQ(std::get<std::string>(fields[1].second), "Zombie");
    // The zombie was moved away from the origin beforehand, so a position that was never filled in
    // would not pass.
    ExpectNear(std::get<Vec3>(fields[2].second), {1, 0, 2}, 0.05f, "position");

    t.Step(60);
    const std::string state(zombie.animator->GetCurrentAnimatorStateInfo(0).shortName);
    EXPECT_TRUE(state == "Death0" || state == "Death1" || state == "Death2") << state;
    EXPECT_EQ(zombie.ai->ActionType(), ai_action_type_death);
    // Frames since death are 1 + 60 + 35 = 96, just short of the 2 s delay. Ten more make 2.12 s,
    // just past it.
    t.Step(35);  // 1.92 s after death
    EXPECT_TRUE(ref);
    t.Step(10);
    EXPECT_FALSE(ref);
}

// Each zombie draws its own death, and twelve of them give all three a chance to turn up. The set
// drops repeats, and comparing it whole also fails if any zombie is in some other state after ten
// frames.
TEST(ZombieDeathTriggers, AllThreeDeathsAreDrawn) {
    TestEngine t;
    std::vector<ZombieRig> zombies(12);
    t.LoadScene("Deaths", [&](engine::Scene& s) {
        for (std::size_t i = 0; i < zombies.size(); ++i) {
            zombies[i].Build(s, {static_cast<float>(i) * 3.0f, 0.0f, 0.0f});
        }
    });
    t.Step();
    for (ZombieRig& z : zombies) {
        // One hit is now enough to kill.
        z.ai->blood = 10.0f;
        z.ai->OnAttackedByBullet();
    }
    t.Step(10);
    std::set<std::string> states;
    for (ZombieRig& z : zombies) {
        states.insert(std::string(z.animator->GetCurrentAnimatorStateInfo(0).shortName));
    }
    EXPECT_EQ(states, (std::set<std::string>{"Death0", "Death1", "Death2"}));
}

// Each death ends with the body lying on the ground: hips and head low, the model built as
// the templates build it.
TEST(ZombieDeathTriggers, EveryDeathEndsLyingDown) {
    TestEngine t;
    // A real template is needed here: the model in `ZombieRig` is a bare object without hips or a
    // head to measure.
    auto prefab = t->resources().Load<engine::Prefab>("prefabs/enemies/ZombieStrong");
    std::vector<engine::GameObject*> zombies;
    t.LoadScene("Bodies", [](engine::Scene&) {});
    for (int i = 0; i < 12; ++i) {
        zombies.push_back(&t->Instantiate(prefab->root(), {static_cast<float>(i) * 3.0f, 0, 0},
                                          engine::Identity()));
    }
    t.Step();
    for (engine::GameObject* z : zombies) {
        z->GetComponent<AiController>()->blood = 10.0f;
        z->GetComponent<AiController>()->OnAttackedByBullet();
    }
    // Two seconds for the fall to play out. The bodies must still exist afterwards, since the loop
    // below reads them through raw pointers.
    t.Step(100);
    for (engine::GameObject* z : zombies) {
        const engine::Transform* model = z->transform().Find("Model");
        ASSERT_NE(model, nullptr);
        const auto* animator = model->gameObject().GetComponent<engine::Animator>();
        // Names the drawn death in a failure message, as it can differ from zombie to zombie.
        SCOPED_TRACE(std::string(animator->GetCurrentAnimatorStateInfo(0).shortName));
        // The zombies stand at height 0, so the height in the world is the height above the
        // ground.
        EXPECT_LT(model->Find("Hips")->position().y, 0.45f);
        EXPECT_LT(model->Find("Hips/Body/Head")->position().y, 0.6f);
    }
}

}  // namespace
}  // namespace nftest
