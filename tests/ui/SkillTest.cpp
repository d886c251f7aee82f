// The cooldown record, the skill button's readiness on its icon's fill, and the air-support
// call: the chip check first, then the cooldown and busy helicopters.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "HudRig.h"
#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "weapons/AttackHelicopter.h"

namespace nftest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(SkillProgressTest, StartsReadyAndFillsOverTheColdTime) {
    SkillProgress fresh;
    EXPECT_TRUE(fresh.IsReady());
    EXPECT_EQ(fresh.Progress(), 1.0f);

    SkillProgress scene;
    // A new record already holds 2 s, its default cold time, and so is ready. Raising the cold
    // time to 30 leaves those 2 s as they are, which gives 2/30 = 1/15 and makes it not ready.
    scene.coldTime = 30.0f;  // set like scene data, after construction
    EXPECT_FALSE(scene.IsReady());
    EXPECT_FLOAT_EQ(scene.Progress(), 1.0f / 15.0f);

    SkillProgress p;
    p.coldTime = 4.0f;
    p.Reset();
    EXPECT_EQ(p.Progress(), 0.0f);
    // 3.5 and 0.5 add up to 4 without rounding, so the limit is met exactly.
    p.Step(3.5f);
    EXPECT_FALSE(p.IsReady());
    p.Step(0.5f);
    EXPECT_TRUE(p.IsReady()) << "ready at exactly the cold time";
    // Progress stops at 1 however much time is added.
    p.Step(10.0f);
    EXPECT_EQ(p.Progress(), 1.0f);
}

// The HUD with a listener counting air-support calls, and helicopters if asked for.
struct AirSupport {
    // The observer captures this object, which must therefore stay where it is until the
    // destructor unsubscribes it.
    AirSupport() {
        Quorvel::MessageCenter::AddMessageObserver(
            listener, NotificationDef::NOTIFICATION_ON_CALL_AIR_FORCE,
            [this](const Quorvel::MessageObject*) { ++calls; });
    }
    ~AirSupport() { Quorvel::MessageCenter::RemoveAllObservers(listener); }

    // Runs one frame (the button is then ready and full), sets each helicopter's mission flag
    // and hands out the chips.
    void Load(int chips, std::vector<bool> busy = {}, int casCost = 2) {
        h.Load([&](HudRig& r, engine::Scene& s) {
            r.mainPanel->casCost = casCost;
            for (std::size_t i = 0; i < busy.size(); ++i) {
                helicopters.push_back(
                    &s.CreateObject("Helicopter").AddComponent<AttackHelicopter>());
            }
        });
        h.t.Step(1, kFrame);
        for (std::size_t i = 0; i < busy.size(); ++i) {
            // The call takes enableSound as the sign that a helicopter is on a mission, so this
            // flag makes it busy.
            helicopters[i]->enableSound = busy[i];
        }
        h.AddChips(chips);
    }
    void Click() { h.mainPanel->OnCallAirForce(); }

    HudRig h;
    engine::Object listener;  // the subscriber identity, outside any scene
    // In the same order as the busy flags given to Load, so a test can pick one by its index.
    std::vector<AttackHelicopter*> helicopters;
    int calls = 0;
};

TEST(SkillButtonTest, ReadinessIsTheIconFillAgainstPointNineNine) {
    HudRig h;
    // Points the icon at the blood bar on purpose, to show that the button replaces whatever was
    // set here.
    h.Load([](HudRig& r, engine::Scene&) { r.airforce->icon = r.blood; });
    ASSERT_EQ(h.airforce->icon.Get(), h.airforce->gameObject().GetComponent<engine::Image>())
        << "the icon is the button's own image whatever the scene set";
    struct Case {
        float fill;
        bool ready;
    };
    // 0.99f widened to double lies just above 0.99; the float below it does not.
    for (const Case& c :
         {Case{0.995f, true}, Case{0.99f, true}, Case{std::nextafter(0.99f, 0.0f), false},
          Case{0.5f, false}, Case{1.0f, true}}) {
        // No frame is run between setting the fill and asking, since an update would write the
        // button's own progress over it.
        h.airforce->icon->SetFillAmount(c.fill);
        EXPECT_EQ(h.airforce->IsReady(), c.ready) << c.fill;
    }
    h.airforce->icon->SetFillAmount(1.0f);
    h.airforce->TriggerSkill();
    EXPECT_EQ(h.airforce->progress.Progress(), 0.0f);
    // One of the 2 s gives a progress of 0.5. Being neither 0 nor 1, it would show if the refused
    // trigger below had reset the cooldown.
    h.airforce->progress.Step(1.0f);
    h.airforce->icon->SetFillAmount(0.5f);
    h.airforce->TriggerSkill();
    EXPECT_FLOAT_EQ(h.airforce->progress.Progress(), 0.5f) << "not ready: nothing happens";
}

TEST(AirSupportTest, TooFewChipsShowTheMessageAndPostNothing) {
    struct Case {
        int chips;
        int casCost;
        bool coolingDown;
    };
    // The middle row is short of chips and cooling down at once. A cooldown refuses silently, so
    // seeing the message there proves that the chips are checked first.
    for (const Case& c : {Case{1, 2, false}, Case{1, 2, true}, Case{3, 5, false}}) {
        SCOPED_TRACE(testing::Message() << c.chips << " chips, cost " << c.casCost
                                        << (c.coolingDown ? ", cooling down" : ""));
        AirSupport a;
        a.Load(c.chips, {}, c.casCost);
        if (c.coolingDown) {
            a.h.airforce->TriggerSkill();
        }
        a.Click();
        EXPECT_EQ(a.h.tipsText->text, "NEED 2 CHIPS!");
        EXPECT_EQ(a.calls, 0);
        EXPECT_EQ(a.h.Chips(), c.chips);
        a.h.t.Step(1, kFrame);
        EXPECT_TRUE(a.h.tipsBg->activeSelf());
    }
}

TEST(AirSupportTest, AnAcceptedCallPostsPaysAndRestartsTheCooldown) {
    AirSupport a;
    a.Load(10);
    a.h.t.Step(1, kFrame);
    ASSERT_EQ(a.h.airforce->icon->GetFillAmount(), 1.0f);
    a.Click();
    EXPECT_EQ(a.calls, 1);
    // The default cost of 2 is taken from the 10 chips.
    EXPECT_EQ(a.h.Chips(), 8);
    EXPECT_EQ(a.h.airforce->progress.Progress(), 0.0f);
    a.h.t.Step(1, kFrame);
    EXPECT_LT(a.h.airforce->icon->GetFillAmount(), 0.01f) << "the icon empties";

    // Ready again once 0.99 of the 2 s cold time (118.8 frames) have passed.
    a.h.t.Step(116, kFrame);
    // 117 frames after the accepted call, a progress of 0.975, still under 0.99. The refused click
    // must neither take chips nor restart the cooldown, or the click 3 frames later, at 120
    // frames, would fail as well.
    a.Click();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.h.Chips(), 8);
    EXPECT_EQ(a.h.tipsText->text, "") << "no message while cooling down";
    a.h.t.Step(3, kFrame);
    a.Click();
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(a.h.Chips(), 6);
}

TEST(AirSupportTest, ThreeChipsLeaveOneAfterACall) {
    AirSupport a;
    // One idle helicopter, to show that its presence alone does not block the call.
    a.Load(3, {false});
    a.Click();
    EXPECT_EQ(a.calls, 1);
    EXPECT_EQ(a.h.Chips(), 1);
    a.h.t.Step(1, kFrame);
    EXPECT_LT(a.h.airforce->icon->GetFillAmount(), 0.01f) << "the icon empties";
}

TEST(AirSupportTest, ABusyActiveHelicopterBlocksTheCall) {
    AirSupport a;
    // The first helicopter is idle and the second busy: one busy helicopter is enough to refuse
    // the call.
    a.Load(5, {false, true});
    a.Click();
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(a.h.Chips(), 5);
    // With 5 chips the player can pay, so the refusal shows no message, unlike a shortage of
    // chips.
    EXPECT_EQ(a.h.tipsText->text, "");

    // Its mission flag stays set; only the object is switched off. The second click goes through
    // without waiting, so the refused one cannot have started the cooldown.
    a.helicopters[1]->gameObject().SetActive(false);
    a.Click();
    EXPECT_EQ(a.calls, 1) << "an inactive helicopter is not asked";
}

}  // namespace
}  // namespace nftest
