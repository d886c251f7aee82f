// The zombie's scheduler: how it gathers its actions, the exit/enter/think order, the
// thinking timer, and bullet hits.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/AiActionBase.h"
#include "enemies/AiController.h"
#include "enemies/EnemySense.h"
#include "enemies/ZombieDetail.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

std::vector<std::string>* journal = nullptr;

// Writes "enter 2", "exit 0", "think 3" into the journal.
class ProbeAction : public AiActionBase {
    NF_COMPONENT(ProbeAction)
  public:
    ProbeAction() : AiActionBase(ai_action_type_idle) {}
    explicit ProbeAction(ai_action_type type) : AiActionBase(type) {}
    void OnEnter() override {
        AiActionBase::OnEnter();
        Note("enter");
    }
    void OnExit() override {
        AiActionBase::OnExit();
        Note("exit");
    }
    void OnUpdate() override { Note("think"); }

  private:
    void Note(const char* what) const {
        journal->push_back(std::string(what) + " " + std::to_string(ActionType()));
    }
};

class AiControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        journal = &log;
        t.LoadScene("Ai", [&](engine::Scene& s) {
            auto& zombie = s.CreateObject("Zombie");
            ai = &zombie.AddComponent<AiController>();
            // Out of type order, with a second idle that must be left out.
            for (ai_action_type type :
                 {ai_action_type_death, ai_action_type_chase, ai_action_type_idle,
                  ai_action_type_idle, ai_action_type_attack, ai_action_type_damage,
                  ai_action_type_patrol}) {
                actions.push_back(&zombie.AddComponent<ProbeAction>(type));
            }
        });
    }
    void TearDown() override { journal = nullptr; }

    std::vector<std::string> Take() { return std::exchange(log, {}); }

    // The zombie 30 m from the player at the origin with a sense, behind the main camera.
    Quorvel::EnemySense& PlaceFarBehindCamera() {
        engine::GameObject& zombie = ai->gameObject();
        zombie.transform().SetPosition({0, 0, 30});
        auto& sense = zombie.AddComponent<Quorvel::EnemySense>();
        ai->enemySense = &sense;
        t.scene().CreateObject("Player").SetTag("Player");
        auto& eye = t.scene().CreateObject("Eye");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
        eye.transform().SetPosition({0, 5, 0});
        eye.transform().SetForward({0, 0, -1});  // the zombie is behind it
        return sense;
    }

    TestEngine t;
    AiController* ai = nullptr;
    std::vector<ProbeAction*> actions;
    std::vector<std::string> log;
};

using Journal = std::vector<std::string>;

TEST_F(AiControllerTest, AFreshZombieIdlesForTheThinkingTimeThenThinksEveryFrame) {
    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal({"enter 0"}));
    t.Step(3, 0.25f);  // the timer reaches 1.0, which is not above 1.0
    EXPECT_EQ(Take(), Journal());
    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal({"think 0"}));
    t.Step(2, 0.25f);
    EXPECT_EQ(Take(), Journal({"think 0", "think 0"}));
    // The first idle action listed got the controller; the duplicate did not run.
    EXPECT_EQ(actions[3]->ActionState(), ai_action_state_stopped);
}

TEST_F(AiControllerTest, TransitionsExitEnterAndThinkInTheNextStep) {
    struct Case {
        void (*transit)(AiController&);
        const char* expected;  // the new action's type
        bool thinksAtOnce;
    };
    const Case cases[] = {
        {[](AiController& a) { a.OnTargetEnterSenseArea(); }, "2", true},
        {[](AiController& a) { a.OnTargetOutSenseArea(); }, "1", true},
        {[](AiController& a) { a.OnTargetEnterAttackArea(); }, "3", true},
        {[](AiController& a) { a.OnTargetOutAttackArea(); }, "0", false},
        {[](AiController& a) { a.OnDamageEnd(); }, "0", true},
    };
    t.Step(1, 0.25f);
    for (const Case& c : cases) {
        ai->OnTargetEnterAttackArea();  // from attack (3) each time
        t.Step(1, 0.25f);
        Take();
        c.transit(*ai);
        t.Step(1, 0.25f);
        const std::string to = c.expected;
        Journal expected;
        if (to != "3") {
            expected = {"exit 3", "enter " + to};
        }
        if (c.thinksAtOnce) {
            expected.push_back("think " + to);
        }
        EXPECT_EQ(Take(), expected) << "to " << to;
    }
}

TEST_F(AiControllerTest, AWaitTransitionWaitsTheThinkingTimeUnlessItIsZero) {
    t.Step(1, 0.25f);
    ai->OnTargetOutAttackArea();
    t.Step(4, 0.25f);
    EXPECT_EQ(Take(), Journal({"enter 0"}));
    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal({"think 0"}));

    ai->thinkingTime = 0.0f;
    ai->OnTargetEnterAttackArea();
    t.Step(1, 0.25f);
    ai->OnTargetOutAttackArea();
    Take();
    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal({"exit 3", "enter 0", "think 0"}));
}

// The controller keeps which of its actions run; a state set on the action from outside
// counts the same as one it set itself.
TEST_F(AiControllerTest, ACurrentActionStoppedFromOutsideIsEnteredAgain) {
    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal({"enter 0"}));
    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal());
    actions[2]->ActionState(ai_action_state_stopped);  // the listed idle action
    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal({"enter 0"}));
    // Another type marked running is exited by the next transition's pass.
    actions[1]->ActionState(ai_action_state_running);  // chase
    ai->OnTargetEnterAttackArea();
    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal({"exit 0", "exit 2", "enter 3", "think 3"}));
}

// Far and off screen a zombie steps every fourth frame with the time gathered; on screen,
// near the player or in a transition it steps every frame.
TEST_F(AiControllerTest, AFarZombieOffScreenThinksLessOftenButCountsFullTime) {
    engine::GameObject& zombie = ai->gameObject();
    PlaceFarBehindCamera();
    auto& animator = zombie.AddComponent<engine::Animator>();
    ai->animator = &animator;
    ai->thinkingTime = 0.5f;

    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal({"enter 0"})) << "a transition is stepped at once";
    EXPECT_TRUE(ai->IsDetailed());
    constexpr int k = ZombieDetail::kFarInterval;
    t.Step(4 * k, 0.25f);  // four steps; the first may come before the timer is up
    const Journal thoughts = Take();
    EXPECT_GE(thoughts.size(), 3u);
    EXPECT_LE(thoughts.size(), 4u);
    EXPECT_FALSE(ai->IsDetailed());
    EXPECT_FLOAT_EQ(ai->StepTime(), k * 0.25f) << "the gathered time";
    EXPECT_EQ(animator.updateInterval(), ZombieDetail::kFarInterval);
    EXPECT_FALSE(animator.posesWritten());

    ai->OnAttackedByBullet();
    t.Step(1, 0.25f);
    EXPECT_EQ(Take(), Journal({"exit 0", "enter 4", "think 4"}));
    ai->OnDamageEnd();
    t.Step(1, 0.25f);
    Take();

    const struct {
        engine::Vec3 at;
        const char* why;
    } detailed[] = {
        {{0, 0, 11.5f}, "within the sense radius and the margin of the player"},
        {{8, 0, -30}, "in front of the camera"},
    };
    for (const auto& c : detailed) {
        zombie.transform().SetPosition(c.at);
        t.Step(4, 0.25f);
        EXPECT_EQ(Take().size(), 4u) << c.why;
        EXPECT_TRUE(ai->IsDetailed()) << c.why;
        EXPECT_FLOAT_EQ(ai->StepTime(), 0.25f) << c.why;
        EXPECT_EQ(animator.updateInterval(), 1) << c.why;
    }
    EXPECT_TRUE(animator.posesWritten()) << "on screen";
    zombie.transform().SetPosition({0, 0, 11.5f});
    t.Step(1, 0.25f);
    EXPECT_FALSE(animator.posesWritten()) << "near but off screen: states run, pivots wait";
}

// What thinks and animates every frame decides the run, so the view test is the reference
// screen's whatever the window: the same zombies are detailed on a desktop, a phone held
// upright and an ultra-wide screen.
TEST_F(AiControllerTest, TheLevelOfDetailSeesTheReferenceViewAtEveryScreenSize) {
    PlaceFarBehindCamera();
    ZombieDetail& detail = ZombieDetail::Of(*t);
    const struct {
        int width;
        int height;
    } sizes[] = {{1280, 720}, {854, 480}, {540, 1170}, {2560, 720}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        engine::Screen::Of(*t).SetWindowSize(size.width, size.height, false);
        t.Step(1, 0.25f);
        EXPECT_TRUE(detail.OnScreen({20, 5, -30})) << "at the side of the reference view";
        EXPECT_FALSE(detail.OnScreen({50, 5, -30})) << "beyond its side";
    }
}

// The sense's radius is kept from the last read: a far zombie whose radius grows to reach the
// player turns detailed by its next step.
TEST_F(AiControllerTest, AFarZombieNoticesAWiderSenseByItsNextStep) {
    Quorvel::EnemySense& sense = PlaceFarBehindCamera();
    t.Step(2 * ZombieDetail::kFarInterval, 0.25f);
    ASSERT_FALSE(ai->IsDetailed());
    sense.senseDetectRadius = 40.0f;
    t.Step(ZombieDetail::kFarInterval + 1, 0.25f);
    EXPECT_TRUE(ai->IsDetailed());
    EXPECT_FLOAT_EQ(ai->StepTime(), 0.25f);
}

TEST_F(AiControllerTest, BulletsHurtFourTimesAndKillOnTheFifth) {
    t.Step();
    for (float left : {80.0f, 60.0f, 40.0f, 20.0f}) {
        ai->OnAttackedByBullet();
        EXPECT_EQ(ai->blood, left);
        EXPECT_EQ(ai->ActionType(), ai_action_type_damage);
        EXPECT_FALSE(ai->IsDeath());
    }
    ai->OnAttackedByBullet();
    EXPECT_EQ(ai->blood, 0.0f);
    EXPECT_EQ(ai->ActionType(), ai_action_type_death);
    EXPECT_TRUE(ai->IsDeath());
}

}  // namespace
}  // namespace nftest
