// The attack helicopter, built from its template over a player: idle and silent at start, the
// staggered start after a call, the flight to the call-time point, the spin, the leave along
// its facing, which gun fires, and a call answered after the helicopter was destroyed.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Trace.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "support/TestEngine.h"
#include "support/VectorExpect.h"
#include "support/WeaponRig.h"
#include "weapons/AttackHelicopter.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Vec3;

// One "helicopter" trace event. The frame lets tests measure how long a phase took.
struct Phase {
    std::string name;
    int frame;  // frames completed when it was emitted
};

// The game world with its pools, the ground, a player at kPlayerAt, `count` helicopters from
// the template and what `extra` adds; the "helicopter" trace events are recorded with their frame.
class AttackHelicopterTest : public ::testing::Test {
  protected:
    // The call counter is static and its count decides between the short and the long delay.
    // Without the reset, a test's first call could get the long delay left over from an earlier
    // test.
    void SetUp() override {
        AttackHelicopter::ResetCallCountForTests();
        sink = engine::Trace::AddSink([this](const engine::TraceRecord& r) {
            if (r.type == "helicopter") {
                // Fatal, so the handler returns before indexing an empty field list.
                ASSERT_EQ(r.fields.size(), 1u);
                EXPECT_EQ(r.fields[0].first, "phase");
                phases.push_back({std::get<std::string>(r.fields[0].second), t->time().frameCount});
            }
        });
    }
    // The sink captures this fixture and is registered through a static call, so it must go before
    // the fixture does.
    void TearDown() override { engine::Trace::RemoveSink(sink); }

    // `extra` runs last in the builder, when the player, the pools and the helicopters already
    // exist. `count` must be at least 1, since the first helicopter becomes `heli`. One frame is
    // stepped at the end, so every test starts after the first update.
    void Build(int count = 1, const std::function<void(engine::Scene&)>& extra = {}) {
        t.LoadScene("Helicopter", [&](engine::Scene& s) {
            auto& player = s.CreateObject("Player");
            player.SetTag("Player");
            player.transform().SetPosition(kPlayerAt);
            player.AddComponent<Quorvel::Blackboard>();
            player.AddComponent<Character>();
            auto& world = s.CreateObject("GameWorld").AddComponent<GameWorld>();
            pools.Build(s, world);
            AddGround(s);
            const auto prefab =
                t->resources().Load<engine::Prefab>("prefabs/weapons/AttackHelicopter");
            for (int i = 0; i < count; ++i) {
                GameObject& root = engine::EngineInternal::CloneInto(s, prefab->root());
                root.SetActive(true);
                // Kept in creation order, which is also the order in which the helicopters answer
                // a call in the stagger test.
                helicopters.push_back(root.GetComponent<AttackHelicopter>());
            }
            if (extra) {
                extra(s);
            }
        });
        heli = helicopters.front();
        t.Step();
    }

    // Handlers run before the post returns, but a call only starts a delay there, so "enter" shows
    // up on a later frame.
    static void Call() {
        Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_CALL_AIR_FORCE);
    }
    // Frames stepped until the next "enter" (at most `limit`).
    int FramesUntilEnter(int limit = 200) {
        // Counts from what has been recorded so far, so that only a new "enter" ends the wait and
        // the function can be used again after each call.
        const std::size_t before = Count("enter");
        for (int frames = 1; frames <= limit; ++frames) {
            t.Step();
            if (Count("enter") > before) {
                return frames;
            }
        }
        return -1;
    }
    // Steps until `name` is emitted (at most `limit` frames); its frame, or -1.
    int StepUntil(const char* name, int limit = 2000) {
        for (int i = 0; i < limit; ++i) {
            // Looks only at the latest phase, and before stepping, so a phase just emitted is
            // returned without a further frame. One that has already been followed by another is
            // not found, so phases must be awaited in order.
            if (!phases.empty() && phases.back().name == name) {
                return phases.back().frame;
            }
            t.Step();
        }
        return -1;
    }
    std::size_t Count(const char* name) const {
        std::size_t n = 0;
        for (const Phase& p : phases) {
            n += p.name == name ? 1 : 0;
        }
        return n;
    }
    float Volume() const { return heli->sound->volume; }
    Vec3 Position() const { return heli->transform().position(); }

    const Vec3 kPlayerAt{3, 0, 5};
    // Declared before the pools and the pointers, so the engine and the scene objects they refer
    // to are destroyed after them.
    TestEngine t;
    WeaponRig pools;
    std::vector<AttackHelicopter*> helicopters;
    AttackHelicopter* heli = nullptr;
    std::vector<Phase> phases;
    // The handle AddSink returned, needed to remove the sink again.
    int sink = 0;
};

TEST_F(AttackHelicopterTest, StartsIdleAndSilentOnARandomEntryPointWithItsGunsTiltedDown) {
    Build();
    EXPECT_TRUE(heli->IsHelicopterReady());
    EXPECT_EQ(Volume(), 0.0f);
    EXPECT_EQ(heli->State(), attack_helicopter_state_waitting);
    EXPECT_TRUE(phases.empty()) << "the first frame's silence is no mission ending";
    const Vec3 p = Position();
    // Entry points are already at hover height, so the flight to a target at height 4 stays level.
    EXPECT_EQ(p.y, 4.0f);
    // Each ground coordinate is a whole number from 10 to 59 on either side of zero. The point is
    // random, so only its range can be checked.
    for (float c : {p.x, p.z}) {
        EXPECT_GE(std::abs(c), 10.0f);
        EXPECT_LE(std::abs(c), 59.0f);
        EXPECT_EQ(c, std::round(c));
    }
    ASSERT_EQ(heli->weaponList.size(), 2u);
    for (const engine::Ref<Weapon>& gun : heli->weaponList) {
        const Vec3 f = gun->transform().forward();
        // Forward and clearly downward, which the spin needs for its bullets to land near the
        // hover point.
        EXPECT_GT(f.z, 0.4f);
        EXPECT_LT(f.y, -0.5f) << "aimed at the ground ahead";
    }
}

TEST_F(AttackHelicopterTest, OneHelicopterStartsAfterTheShortAndTheLongDelayInTurn) {
    Build();
    Call();
    EXPECT_EQ(Count("enter"), 0u) << "never inside the post";
    EXPECT_TRUE(heli->IsHelicopterReady()) << "the delay itself does not make it busy";
    // The 0.01 s delay is shorter than a 0.02 s frame, so it ends on the next one.
    EXPECT_EQ(FramesUntilEnter(), 1) << "0.01 s";
    EXPECT_FALSE(heli->IsHelicopterReady());
    // A call during a mission is answered too and takes its turn in the count, so this second one
    // gets the long delay.
    Call();
    EXPECT_NEAR(FramesUntilEnter(), 50, 1) << "1 s at 0.02 s a frame";
    Call();
    EXPECT_EQ(FramesUntilEnter(), 1) << "0.01 s again";
    EXPECT_EQ(AttackHelicopter::CallCount(), 3);
}

TEST_F(AttackHelicopterTest, TwoHelicoptersAnsweringOneCallAreStaggered) {
    Build(2);
    // A single post counts twice, once per helicopter: the first answer takes the short delay and
    // the second the long one.
    Call();
    EXPECT_EQ(FramesUntilEnter(), 1);
    EXPECT_FALSE(helicopters[0]->IsHelicopterReady()) << "the first subscriber: 0.01 s";
    EXPECT_TRUE(helicopters[1]->IsHelicopterReady());
    // The one-second delay is 50 frames from the call, and one of them has already been stepped.
    EXPECT_NEAR(FramesUntilEnter(), 49, 1);
    EXPECT_FALSE(helicopters[1]->IsHelicopterReady()) << "the second: 1 s";
}

TEST_F(AttackHelicopterTest, FliesFacingItToTheCallTimePointThoughThePlayerMoves) {
    Build();
    Call();
    // Lets the short delay run out. The player is moved after this, so the attack point must
    // already be fixed.
    t.Step();
    GameWorld::Instance()->player->transform().SetPosition({-20, 0, -30});
    // The player's ground position at the call, raised to the hover height of 4.
    const Vec3 target{kPlayerAt.x, 4, kPlayerAt.z};
    ExpectNear(heli->AttackPos(), target, "above the player at the call");
    for (int i = 0; i < 3; ++i) {
        // The position before the step is needed because each frame covers 2% of the distance that
        // is left, not a fixed length.
        const Vec3 before = Position();
        t.Step();
        // One blend step of Δt × speed = 0.02, then facing the target.
        ExpectNear(Position(), before + (target - before) * 0.02f, 1e-3f);
        ExpectNear(heli->transform().forward(), engine::Normalized(target - Position()), 1e-4f);
    }
    // Such an approach slows down and does not land exactly on the target, so the spin starts
    // within a small distance. From the farthest entry point, about 89 units away, that takes
    // around 280 frames, well below the step limit.
    ASSERT_GT(StepUntil("spin"), 0);
    // A squared distance: 0.1 means about 0.32 units.
    EXPECT_LT(engine::SqrMagnitude(Position() - target), 0.1f);
    ExpectNear(heli->AttackPos(), target);
}

TEST_F(AttackHelicopterTest, AMissionSpinsOneStepPerFrameThenLeavesAheadAndFallsSilent) {
    Build();
    Call();
    t.Step();
    // Read before the spin, while it still holds the whole angle to turn: at least one full turn
    // and less than two.
    const float leftAngle = heli->LeftAngle();
    EXPECT_GE(leftAngle, 360.0f);
    EXPECT_LE(leftAngle, 719.0f);
    // The volume follows on the frame after the mission has started.
    t.Step();
    EXPECT_EQ(Volume(), 0.2f) << "audible on a mission";

    const int spinFrame = StepUntil("spin");
    ASSERT_GT(spinFrame, 0);
    // Where the spin began. The leave point is measured from here, so the check below also shows
    // that the helicopter does not drift while it turns.
    const Vec3 spot = Position();
    const int leaveFrame = StepUntil("leave");
    ASSERT_GT(leaveFrame, 0);
    // 2 degrees a frame: 360 takes exactly 180 frames, an odd angle one more.
    EXPECT_EQ(leaveFrame - spinFrame, static_cast<int>(std::ceil(leftAngle / 2.0f)));
    // Leaving already counts as the waiting state, though the helicopter is not ready again until
    // "gone".
    EXPECT_EQ(heli->State(), attack_helicopter_state_waitting);
    const Vec3 facing = heli->transform().forward();
    ExpectNear(heli->WaittingPos(), spot + facing * 60.0f, 1e-3f, "60 units straight ahead");

    const int goneFrame = StepUntil("gone");
    ASSERT_GT(goneFrame, 0);
    EXPECT_TRUE(heli->IsHelicopterReady());
    ExpectNear(heli->transform().forward(), facing, "the leave does not turn it");
    // 1600 is 40 squared, so the mission ends within 40 units of the leave point, about 20 of the
    // 60 units into the way out.
    EXPECT_LT(engine::SqrMagnitude(heli->WaittingPos() - Position()), 1600.0f);
    t.Step();
    EXPECT_EQ(Volume(), 0.0f);
    // Compares the whole record, so a repeated or extra phase would fail as well.
    std::vector<std::string> names;
    for (const Phase& p : phases) {
        names.push_back(p.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"enter", "spin", "leave", "gone"}));
}

TEST_F(AttackHelicopterTest, FiresOnlyTheFirstOfTwoGunsOrItsOnlyGun) {
    Build();
    Weapon* left = heli->weaponList[0].Get();
    Weapon* right = heli->weaponList[1].Get();
    const int full = left->weaponClip.clipSize;
    Call();
    // 60 frames are 1.2 s, still within the approach, so the gun fires on the way in and does not
    // wait for the spin.
    t.Step(60);
    EXPECT_LT(left->weaponClip.LeftBullet(), full);
    EXPECT_EQ(right->weaponClip.LeftBullet(), full) << "the last of two never fires";

    // With one entry the last gun is also the only one and has to be used. The right gun was still
    // full, so any missing bullet was fired after this change.
    heli->weaponList = {right};
    t.Step(60);
    EXPECT_LT(right->weaponClip.LeftBullet(), full) << "a single gun is drawn";
}

TEST_F(AttackHelicopterTest, ItsSpinSweepsBulletsOverZombiesAroundThePlayer) {
    std::vector<AiController*> ring;  // 2.5 units around the player, every 45 degrees
    // Added while the scene is built, so the zombies are in place before the first frame.
    Build(1, [&](engine::Scene& s) {
        for (int i = 0; i < 8; ++i) {
            // i × π/4 in radians, so zombie 2 stands at 90 degrees, 2.5 units along z from the
            // player.
            const float a = static_cast<float>(i) * 0.785398f;
            ring.push_back(
                &MakeZombie(s, "Z", kPlayerAt + Vec3(2.5f * std::cos(a), 0, 2.5f * std::sin(a))));
        }
    });
    Call();
    // The leave follows the full spin, so every direction has been swept at least once by then.
    ASSERT_GT(StepUntil("leave"), 0);
    int hit = 0;
    for (const AiController* zombie : ring) {
        hit += zombie->blood < 100.0f ? 1 : 0;
    }
    // Half of the ring is enough, since single bullets may pass between zombies.
    EXPECT_GE(hit, 4) << "the guns tilt down onto the ground around the hover point";
}

TEST_F(AttackHelicopterTest, ExitBreaksOffAMissionAndFliesOnAhead) {
    Build();
    Call();
    // Even the nearest entry point is over 8 units from the target and takes well over 100 frames,
    // so 20 frames leave the helicopter still flying in.
    t.Step(20);
    ASSERT_EQ(heli->State(), attack_helicopter_state_attack);
    Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_EXIT_AIR_FORCE);
    // Unlike a call, the exit acts inside the post, so no frame is needed before the check.
    EXPECT_EQ(heli->State(), attack_helicopter_state_waitting);
    // Measured from the place where the exit came, not from the attack point, since that was not
    // reached.
    ExpectNear(heli->WaittingPos(), Position() + heli->transform().forward() * 60.0f, 1e-3f);
    EXPECT_GT(StepUntil("gone"), 0);
    EXPECT_EQ(Count("spin"), 0u);
    // The exit leaves through the same phase as a finished mission and emits it once.
    EXPECT_EQ(Count("leave"), 1u);
}

TEST_F(AttackHelicopterTest, ACallPendingForADestroyedHelicopterIsDropped) {
    Build(2);
    Call();                                    // the second answers after 1 s
    t->Destroy(helicopters[1]->gameObject());  // gone at the end of this frame
    // 1.2 s, longer than the second helicopter's one-second delay, so its answer would have shown
    // by now.
    t.Step(60);
    EXPECT_EQ(Count("enter"), 1u) << "only the first one's";
    EXPECT_FALSE(helicopters[0]->IsHelicopterReady());
    Call();
    // Two answers to the first call and one to the second.
    EXPECT_EQ(AttackHelicopter::CallCount(), 3) << "the destroyed one no longer listens";
}

}  // namespace
}  // namespace nftest
