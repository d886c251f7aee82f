// Trigger enter / stay / exit sequences, exits when a pair ends for any reason, and collision
// enter once per contact, delivered to the components of both objects.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec3;
using Strings = std::vector<std::string>;

// Asks the current engine, so it can be called once a TestEngine exists.
int Layer(const char* name) {
    return engine::Engine::Current()->settings().NameToLayer(name);
}

// A trigger zone on the player's layer and a zombie (character controller) outside it.
class TriggerTest : public ::testing::Test {
  public:
    // Runs before each test, and one test calls it again for every case: loading the scene anew
    // replaces all objects, and the four pointers are set to the new ones with empty logs. The
    // zone covers -2 to 2 in x and z and 0 to 2 in y; the zombie waits at x = 10.
    void SetUp() override {
        t.LoadScene("Triggers", [this](Scene& s) {
            zone = &s.CreateObject("Zone");
            zone->SetLayer(Layer("Player"));
            zone->transform().SetPosition({0, 1, 0});
            auto& box = zone->AddComponent<engine::BoxCollider>();
            box.size = {4, 2, 4};
            box.isTrigger = true;
            zoneLog = &zone->AddComponent<ContactRecorder>();
            zombie = &s.CreateObject("Zombie");
            zombie->SetLayer(Layer("Enemy"));
            zombie->transform().SetPosition({10, 0, 0});
            zombie->AddComponent<engine::CharacterController>().center = {0, 1, 0};
            zombieLog = &zombie->AddComponent<ContactRecorder>();
        });
    }
    // Puts the zombie in the middle of the zone by its transform, without a controller move. The
    // one step is where the pair is found and the enter calls are made.
    void Enter() {
        zombie->transform().SetPosition({0, 0, 0});
        t.Step();
    }

    TestEngine t;
    GameObject* zone = nullptr;
    GameObject* zombie = nullptr;
    ContactRecorder* zoneLog = nullptr;
    ContactRecorder* zombieLog = nullptr;
};

TEST_F(TriggerTest, EnterThenStayEachStepThenExitOnBothSides) {
    // Two steps while apart show that nothing is reported without an overlap.
    t.Step(2);
    EXPECT_TRUE(zoneLog->log.empty());
    Enter();
    t.Step(2);
    zombie->transform().SetPosition({10, 0, 0});
    // Of these two steps the first reports the exit and the second must stay silent, which gives
    // exactly four entries on each side.
    t.Step(2);
    EXPECT_EQ(zoneLog->log, (Strings{"enter Zombie", "stay Zombie", "stay Zombie", "exit Zombie"}));
    EXPECT_EQ(zombieLog->log, (Strings{"enter Zone", "stay Zone", "stay Zone", "exit Zone"}));
}

TEST_F(TriggerTest, APairLastsWithinTwoCentimetresOfTouchAndEndsBeyond) {
    // Off the zone's corner (x = z = 2), diagonally, where their bounds overlap: the
    // zombie's radius is 0.5.
    const auto gapAt = [&](float gap) {
        // The distance from the corner should be the radius plus the gap, shared equally by x and
        // z. For a gap of 0.01 that is 0.51 / 1.414 = 0.361, so the zombie stands at 2.361. Its
        // bounds still reach back to 1.861, inside the zone's, so the exact shapes have to decide.
        const float k = (0.5f + gap) / std::sqrt(2.0f);
        zombie->transform().SetPosition({2.0f + k, 0, 2.0f + k});
        t.Step();
    };
    gapAt(-0.05f);
    gapAt(0.01f);
    EXPECT_EQ(zoneLog->log, (Strings{"enter Zombie", "stay Zombie"}))
        << "a known pair lasts while within the breaking distance";
    // Beyond the two centimetres the pair is dropped.
    gapAt(0.05f);
    EXPECT_EQ(zoneLog->Count("exit Zombie"), 1);
    // The same gap that kept the known pair alive does not start a new one; that takes an actual
    // overlap, as in the next placement. The difference stops a pair from flickering when it rests
    // at the border.
    gapAt(0.01f);
    EXPECT_EQ(zoneLog->Count("enter Zombie"), 1) << "a new pair needs real touch";
    gapAt(-0.01f);
    EXPECT_EQ(zoneLog->Count("enter Zombie"), 2);
}

TEST_F(TriggerTest, ExitWhenThePairEndsForAnyReason) {
    struct Case {
        const char* name;
        std::function<void(TriggerTest&)> end;
        // False where the zombie's object is inactive or gone, so its own recorder is not expected
        // to answer.
        bool zombieHearsExit;
        // The default holds for changes that take effect at once: the next step already finds the
        // pair ended, with no stay between.
        Strings zoneHears = {"enter Zombie", "exit Zombie"};
    };
    const Case cases[] = {
        {"collider disabled",
         [](TriggerTest& f) {
             f.zombie->GetComponent<engine::CharacterController>()->SetEnabled(false);
         },
         true},
        {"object deactivated", [](TriggerTest& f) { f.zombie->SetActive(false); }, false},
        // Destruction happens at the end of the frame, after that frame's step.
        {"object destroyed",
         [](TriggerTest& f) { f.t->Destroy(*f.zombie); },
         false,
         {"enter Zombie", "stay Zombie", "exit Zombie"}},
        {"moved to a layer that ignores the zone",
         [](TriggerTest& f) { f.zombie->SetLayer(Layer("Death")); }, true},
        {"zone disabled",
         [](TriggerTest& f) { f.zone->GetComponent<engine::BoxCollider>()->SetEnabled(false); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case spoils the scene, so it starts from a fresh one. The case functions get the
        // fixture and read its pointers when called, after this reload.
        SetUp();
        Enter();
        c.end(*this);
        // The second step gives deferred destruction time to show its exit, and in the other cases
        // checks that the exit is not repeated.
        t.Step(2);
        EXPECT_EQ(zoneLog->log, c.zoneHears);
        // The zombie's log is read just in the cases that expect it; in the destroyed case the
        // recorder has gone with its object and the pointer must not be used.
        if (c.zombieHearsExit) {
            EXPECT_EQ(zombieLog->log, (Strings{"enter Zone", "exit Zone"}));
        }
    }
}

TEST_F(TriggerTest, DeactivatingInsideEnterEndsThePairForBothSides) {
    // The recorder clears this before it deactivates its object, so the later enter is received
    // normally.
    zoneLog->deactivateOn = "enter";
    Enter();
    t.Step(3);
    // The zone heard the enter and left at once; each side that heard the enter hears the exit.
    EXPECT_EQ(zoneLog->log, (Strings{"enter Zombie", "exit Zombie"}));
    const Strings heard = zombieLog->log;
    // Either side may be called first. If the zone is, it is inactive before the zombie's turn and
    // the zombie may hear nothing; what must not happen is an enter without its exit.
    EXPECT_TRUE(heard.empty() || heard == (Strings{"enter Zone", "exit Zone"}))
        << ::testing::PrintToString(heard);
    zone->SetActive(true);
    // The zombie has not moved, so the reactivated zone finds it inside and begins a new pair.
    t.Step();
    EXPECT_EQ(zoneLog->log.back(), "enter Zombie");
}

// A contact hook that throws: what the component was doing is logged, and the other
// components of both objects still hear the call (and later ones).
class ThrowingHook : public engine::Behaviour {
    NF_COMPONENT(ThrowingHook)
  public:
    void OnTriggerEnter(engine::Collider&) override { throw std::runtime_error("no aim"); }
};

TEST_F(TriggerTest, AHookThatThrowsIsLoggedAndTheOthersStillHear) {
    zone->AddComponent<ThrowingHook>();
    // The fixture's recorder was added before the throwing hook and this one after it, so there is
    // a listener on both sides of the failure.
    zone->AddComponent<ContactRecorder>();
    // Must exist before the enter, since that is when the error is logged.
    engine::LogCapture log;
    Enter();
    t.Step();
    // One error, although two steps run: the hook overrides the enter call alone, so the stay does
    // not throw.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(log.errors[0], "Exception in OnTriggerEnter of Zone (ThrowingHook): no aim");
    for (ContactRecorder* r : zone->GetComponents<ContactRecorder>()) {
        EXPECT_EQ(r->log, (Strings{"enter Zombie", "stay Zombie"}));
    }
    EXPECT_EQ(zombieLog->log, (Strings{"enter Zone", "stay Zone"}));
}

TEST_F(TriggerTest, AMovingTriggerOnACharacterSeesEnemiesWalkIn) {
    // The auto-aim volume rides on the player, whose controller moves it.
    auto& player = t.scene().CreateObject("Player");
    player.SetLayer(Layer("Player"));
    player.transform().SetPosition({20, 0, 0});
    player.AddComponent<engine::CharacterController>().center = {0, 1, 0};
    auto& aim = player.AddComponent<engine::SphereCollider>();
    aim.isTrigger = true;
    aim.radius = 3.0f;
    auto& aimLog = player.AddComponent<ContactRecorder>();
    // A step while still apart: the sphere reaches back to x = 17 and the zombie's capsule ends at
    // 10.5.
    t.Step();
    // Brings the player to x = 11.5. The sphere now reaches 8.5 and takes in the zombie, while the
    // two controllers, 1.5 apart, do not touch and the move is not cut short.
    player.GetComponent<engine::CharacterController>()->Move({-8.5f, 0, 0});
    t.Step();
    EXPECT_EQ(aimLog.Count("enter Zombie"), 1);
}

TEST_F(TriggerTest, ATriggerOnARigidbodyMeetsTriggersAndTwoBareTriggersNever) {
    // A flashlight's small sphere: a trigger on a kinematic body, moved by code.
    struct Case {
        const char* name;
        bool body;
        Strings zoneHears;
    };
    const Case cases[] = {
        {"on a kinematic body", true, {"enter Torch", "exit Torch"}},
        {"without a body", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The torch is made in the scene already running, and the zone and its log are shared by
        // both cases, so the log is emptied before the first step.
        auto& torch = t.scene().CreateObject("Torch");
        torch.transform().SetPosition({-10, 1, 0});
        auto& sphere = torch.AddComponent<engine::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.2f;
        if (c.body) {
            torch.AddComponent<engine::Rigidbody>().isKinematic = true;
        }
        auto& torchLog = torch.AddComponent<ContactRecorder>();
        zoneLog->log.clear();
        t.Step();
        torch.transform().SetPosition({0.5f, 1, 0});
        t.Step();
        torch.transform().SetPosition({-10, 1, 0});
        t.Step();
        Strings zoneHeard;
        for (const std::string& line : zoneLog->log) {
            // Searching backwards from position 0 can match at the very start alone, so this keeps
            // the lines that do not begin with "stay". The test is about enter and exit, whatever
            // is reported between.
            if (line.rfind("stay", 0) != 0) {
                zoneHeard.push_back(line);
            }
        }
        EXPECT_EQ(zoneHeard, c.zoneHears);
        EXPECT_EQ(torchLog.Count("enter Zone"), c.body ? 1 : 0);
        t->Destroy(torch);
        // Destruction waits for the end of the frame; this step completes it before the next case
        // makes another torch of the same name.
        t.Step();
    }
}

TEST(TriggerBesideControllerTest, HearsZombiesWalkInStayAndWalkOut) {
    // The player's root: its character controller and the auto-aim sphere side by side; the
    // zombies walk with their own controllers, one of them also carrying a capsule.
    TestEngine t;
    GameObject* player = nullptr;
    ContactRecorder* aimLog = nullptr;
    std::vector<GameObject*> zombies;
    t.LoadScene("Walk", [&](Scene& s) {
        auto& ground = s.CreateObject("Ground");
        ground.SetLayer(Layer("Terrain"));
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().size = {60, 1, 60};
        player = &s.CreateObject("Player");
        player->SetLayer(Layer("Player"));
        player->AddComponent<engine::CharacterController>().center = {0, 1, 0};
        auto& aim = player->AddComponent<engine::SphereCollider>();
        aim.isTrigger = true;
        aim.radius = 8.0f;
        aim.center = {0, 0.9f, 0};
        aimLog = &player->AddComponent<ContactRecorder>();
        for (const char* name : {"Walker", "Capsuled"}) {
            auto& zombie = s.CreateObject(name);
            zombie.SetLayer(Layer("Moveable"));
            // The first zombie walks along z = 0 and the second along z = 3, far enough apart for
            // their controllers not to block each other.
            zombie.transform().SetPosition({12, 0, zombies.empty() ? 0.0f : 3.0f});
            zombie.AddComponent<engine::CharacterController>().center = {0, 1, 0};
            zombies.push_back(&zombie);
        }
        // The second zombie now has two colliders that can meet the sphere, its controller and
        // this capsule. That is why its enters are checked below with "at least one" and not an
        // exact count.
        auto& capsule = zombies[1]->AddComponent<engine::CapsuleCollider>();
        capsule.center = {0, 1, 0};
    });
    // Moves all zombies first and then steps once, so the contacts are judged on the final places
    // of the frame.
    auto walk = [&](float dx, int steps) {
        for (int i = 0; i < steps; ++i) {
            for (GameObject* z : zombies) {
                z->GetComponent<engine::CharacterController>()->Move({dx, -0.01f, 0});
            }
            t.Step();
        }
    };
    walk(0.0f, 2);
    EXPECT_EQ(aimLog->Count("enter Walker") + aimLog->Count("enter Capsuled"), 0);
    walk(-0.2f, 30);  // x 12 -> 6: inside the sphere
    EXPECT_EQ(aimLog->Count("enter Walker"), 1);
    EXPECT_GE(aimLog->Count("enter Capsuled"), 1);
    // The Walker touches the sphere at about x = 8.5, after some 18 of the 30 moves, which leaves
    // about a dozen steps for stays.
    EXPECT_GT(aimLog->Count("stay Walker"), 3);
    EXPECT_EQ(aimLog->Count("exit Walker"), 0);
    walk(0.2f, 30);  // back out to 12
    EXPECT_EQ(aimLog->Count("exit Walker"), 1);
    // However many enters the two colliders caused, each must have been closed by an exit.
    EXPECT_EQ(aimLog->Count("exit Capsuled"), aimLog->Count("enter Capsuled"));
    // The player walks onto a standing zombie: the volume rides with its controller.
    player->GetComponent<engine::CharacterController>()->Move({5, -0.01f, 0});
    t.Step();
    // The player stands at x = 5 and its sphere reaches 13, past the Walker at 12. The count
    // includes the enter of the first walk.
    EXPECT_EQ(aimLog->Count("enter Walker"), 2);
}

TEST(CollisionTest, CollisionEnterOncePerContactOnBothObjects) {
    TestEngine t;
    ContactRecorder* groundLog = nullptr;
    ContactRecorder* ballLog = nullptr;
    t.LoadScene("Drop", [&](Scene& s) {
        auto& ground = s.CreateObject("Ground");
        // The box is centred on the origin, so its top is at y = 0.5.
        ground.AddComponent<engine::BoxCollider>().size = {10, 1, 10};
        groundLog = &ground.AddComponent<ContactRecorder>();
        auto& ball = s.CreateObject("Ball");
        ball.transform().SetPosition({0, 2, 0});
        ball.AddComponent<engine::SphereCollider>().radius = 0.25f;
        ball.AddComponent<engine::Rigidbody>();
        ballLog = &ball.AddComponent<ContactRecorder>();
    });
    t.Step(150);  // falls, bounces a little, settles
    // The small bounces must not be reported as new contacts, so one entry is allowed on each
    // side. The ground hears it too, though it has no rigidbody of its own.
    EXPECT_EQ(ballLog->log, (Strings{"hit Ground"}));
    EXPECT_EQ(groundLog->log, (Strings{"hit Ball"}));
    const engine::Collision& c = ballLog->lastCollision;
    EXPECT_EQ(c.gameObject->name, "Ground");
    ASSERT_FALSE(c.contacts.Empty());
    EXPECT_GT(c.contacts[0].normal.y, 0.9f) << "normal points from the ground to the ball";
    // The ball was coming down when it hit, so the relative velocity must not point up.
    EXPECT_LT(c.relativeVelocity.y, 0.0f + 1e-3f);
    GameObject* ball = t.scene().Find("Ball");
    // At rest the centre is the ball's radius above the top: 0.5 + 0.25.
    EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.02f);
}

TEST(CollisionTest, ABodyLeavingAndComingBackCollidesAgain) {
    TestEngine t;
    ContactRecorder* ballLog = nullptr;
    engine::Rigidbody* body = nullptr;
    t.LoadScene("Reuse", [&](Scene& s) {
        auto& wall = s.CreateObject("Wall");
        wall.transform().SetPosition({0, 0, 3});
        wall.AddComponent<engine::BoxCollider>().size = {4, 4, 0.2f};
        auto& ball = s.CreateObject("Ball");
        ball.AddComponent<engine::SphereCollider>().radius = 0.1f;
        body = &ball.AddComponent<engine::Rigidbody>();
        // Without gravity the ball flies straight along z to the wall.
        body->useGravity = false;
        ballLog = &ball.AddComponent<ContactRecorder>();
    });
    for (int shot = 0; shot < 2; ++shot) {
        // Like a pooled bullet: deactivated, placed, reactivated, launched from rest.
        GameObject& ball = body->gameObject();
        // The ball is moved while inactive, so the old contact with the wall ends here and the
        // jump back is not part of any motion.
        ball.SetActive(false);
        ball.transform().SetPosition({0, 0, 0});
        ball.SetActive(true);
        // Must come before the launch: a velocity change adds to what the body still has from the
        // last shot.
        body->SetVelocity({0, 0, 0});
        body->AddForce({0, 0, 10}, engine::ForceMode::VelocityChange);
        // At 10 units/s the ball covers 0.2 per step. It touches when its centre is at 3 - 0.1 -
        // 0.1 = 2.8, after about 14 of the 30 steps.
        t.Step(30);
    }
    EXPECT_EQ(ballLog->log, (Strings{"hit Wall", "hit Wall"}));
}

}  // namespace
}  // namespace nftest
