// The on-screen stick: finger and mouse drags in its area, desktop feeds, scripted values.

#include <gtest/gtest.h>

#include "platform/input/InputTestSupport.h"
#include "platform/input/Joystick.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::InputEventType;
using engine::Joystick;
using engine::JoystickRole;
using engine::KeyCode;
using engine::ScreenRect;
using engine::Vec2;

// Slack for float rounding. A stick at rest is compared with EXPECT_EQ instead, so it has to read
// exactly zero.
constexpr float kEps = 1e-5f;

// Two sticks share one scene, so a test can feed one and check that the other stays at rest. Their
// areas do not overlap: one spans x 100 to 300, the other 900 to 1100.
class JoystickTest : public ::testing::Test {
  protected:
    // The rectangles can only be set once LoadScene has run the callback, because that is what
    // fills move and aim.
    void SetUp() override {
        t.LoadScene("Sticks", [&](engine::Scene& s) {
            move = &s.CreateObject("Move").AddComponent<Joystick>();
            aim = &s.CreateObject("Aim").AddComponent<Joystick>();
            aim->role = JoystickRole::Aim;
        });
        // Centres at (200, 200) and (1000, 200), 100 points of travel.
        move->SetScreenRect(ScreenRect{{100, 100}, {300, 300}});
        aim->SetScreenRect(ScreenRect{{900, 100}, {1100, 300}});
    }
    // Goes to the Input of this fixture's engine. The tests step after feeding and before reading,
    // so that a frame has taken the events in.
    void Feed(const engine::InputEvent& e) { engine::Input::Of(*t).Feed(e); }

    TestEngine t;
    // Both point at components of the loaded scene and do not own them.
    Joystick* move = nullptr;
    Joystick* aim = nullptr;
};

TEST_F(JoystickTest, AtRestTheDirectionIsZeroAndNothingHolds) {
    t.Step();
    EXPECT_EQ(move->Direction(), Vec2(0.0f));
    EXPECT_FALSE(move->IsHolding());
    EXPECT_EQ(aim->Direction(), Vec2(0.0f));
    EXPECT_FALSE(aim->IsHolding());
}

TEST_F(JoystickTest, AFingerDragsTheStickItPressesUntilLifted) {
    // Pressing exactly on the centre tells the two readings apart: the stick is held while its
    // direction is still zero.
    Feed(Touch(InputEventType::TouchDown, 0, {200, 200}));
    t.Step();
    EXPECT_TRUE(move->IsHolding());
    EXPECT_EQ(move->Direction(), Vec2(0.0f)) << "held still at the centre";
    EXPECT_FALSE(aim->IsHolding());

    // Expected values are the offset from the centre (200, 200) divided by the 100 points of
    // travel: (260, 280) is off by (60, 80), which gives (0.6, 0.8). The third offset is only
    // about 0.06 long, so it reads zero. The last row, 50 points down, reads 0.5 unscaled: the
    // dead zone cuts small offsets off without shrinking larger ones.
    const std::pair<Vec2, Vec2> drags[] = {
        {{260, 280}, {0.6f, 0.8f}},  // inside the travel
        {{0, 200}, {-1.0f, 0.0f}},   // beyond the rim: clamped to the unit circle
        {{205, 203}, {0.0f, 0.0f}},  // inside the dead zone (0.1)
        {{200, 150}, {0.0f, -0.5f}},
    };
    for (const auto& [at, expected] : drags) {
        Feed(Touch(InputEventType::TouchMove, 0, at));
        t.Step();
        EXPECT_NEAR(move->Direction().x, expected.x, kEps) << at.x << "," << at.y;
        EXPECT_NEAR(move->Direction().y, expected.y, kEps) << at.x << "," << at.y;
        EXPECT_TRUE(move->IsHolding());
    }
    // Lifted where the last drag ended, half the travel off centre, so a zero afterwards comes
    // from the lift and not from the position.
    Feed(Touch(InputEventType::TouchUp, 0, {200, 150}));
    t.Step();
    EXPECT_FALSE(move->IsHolding());
    EXPECT_EQ(move->Direction(), Vec2(0.0f));
}

TEST_F(JoystickTest, TwoFingersWorkTwoSticksAndAPressOutsideMovesNeither) {
    // A press counts from the stick's centre, not from where the finger landed: 50 points to the
    // left reads -0.5 at once, without a drag.
    Feed(Touch(InputEventType::TouchDown, 0, {150, 200}));
    Feed(Touch(InputEventType::TouchDown, 1, {1000, 250}));
    Feed(Touch(InputEventType::TouchDown, 2, {600, 400}));
    t.Step();
    EXPECT_NEAR(move->Direction().x, -0.5f, kEps);
    EXPECT_NEAR(aim->Direction().y, 0.5f, kEps);
    // Only the stick held by finger 1 may let go; finger 0 is still down on the other.
    Feed(Touch(InputEventType::TouchUp, 1, {1000, 250}));
    t.Step();
    EXPECT_TRUE(move->IsHolding());
    EXPECT_FALSE(aim->IsHolding());
}

TEST_F(JoystickTest, TheLeftMouseButtonDragsLikeAFinger) {
    // The pointer is placed first because the button event carries no position. All three events
    // reach the stick in one frame, so their order in the feed matters.
    Feed(MouseAt({1000, 200}));
    Feed(Key(KeyCode::Mouse0, true));
    Feed(MouseAt({1000, 300}));
    t.Step();
    EXPECT_TRUE(aim->IsHolding());
    EXPECT_NEAR(aim->Direction().y, 1.0f, kEps);
    Feed(Key(KeyCode::Mouse0, false));
    t.Step();
    EXPECT_FALSE(aim->IsHolding());
}

TEST_F(JoystickTest, KeysFeedTheirStick) {
    // W and D drive the movement stick and the arrows the aim stick. Up and right together make
    // (1, 1), which is brought to unit length: 1 / sqrt(2) on each axis.
    Feed(Key(KeyCode::W, true));
    Feed(Key(KeyCode::D, true));
    Feed(Key(KeyCode::LeftArrow, true));
    t.Step();
    EXPECT_NEAR(move->Direction().x, 0.70710678f, kEps) << "a diagonal is unit length";
    EXPECT_NEAR(move->Direction().y, 0.70710678f, kEps);
    EXPECT_TRUE(move->IsHolding());
    EXPECT_EQ(aim->Direction(), Vec2(-1.0f, 0.0f));
    EXPECT_TRUE(aim->IsHolding());

    // There is no step before the next reads, so the switch takes effect on reading, even with W
    // and D still down.
    move->desktopInput = false;
    EXPECT_EQ(move->Direction(), Vec2(0.0f));
    EXPECT_FALSE(move->IsHolding());
}

TEST_F(JoystickTest, GamepadSticksFeedMovementAndAim) {
    Feed(Pad(InputEventType::GamepadAdded, 0));
    Feed(PadAxis(0, engine::GamepadAxis::LeftX, 1.0f));
    Feed(PadAxis(0, engine::GamepadAxis::RightY, 1.0f));  // pulled toward the player
    t.Step();
    EXPECT_NEAR(move->Direction().x, 1.0f, kEps);
    // The raw axis read +1, but the stick's y grows upward, so the sign is turned.
    EXPECT_NEAR(aim->Direction().y, -1.0f, kEps);
    EXPECT_TRUE(aim->IsHolding());
}

TEST_F(JoystickTest, RightMouseAimsFromThePlayersScreenPositionToThePointer) {
    // The direction runs from this anchor to the pointer, made unit length: (640, 560) is (0, 200)
    // away and gives (0, 1), and (340, 360) is (-300, 0) away and gives (-1, 0). Both pointer
    // positions lie outside the sticks' own areas, so no drag is involved.
    aim->SetAnchorScreenSource([] { return std::optional<Vec2>(Vec2(640, 360)); });
    Feed(MouseAt({640, 560}));
    t.Step();
    EXPECT_FALSE(aim->IsHolding()) << "pointing alone does not aim";
    Feed(Key(KeyCode::Mouse1, true));
    t.Step();
    EXPECT_TRUE(aim->IsHolding());
    EXPECT_NEAR(aim->Direction().x, 0.0f, kEps);
    EXPECT_NEAR(aim->Direction().y, 1.0f, kEps);
    Feed(MouseAt({340, 360}));
    t.Step();
    EXPECT_NEAR(aim->Direction().x, -1.0f, kEps);
    EXPECT_EQ(move->Direction(), Vec2(0.0f)) << "the movement stick ignores the right button";
}

TEST_F(JoystickTest, ScriptedValuesOverrideDevicesAndHoldUntilChanged) {
    // Direction and hold are separate events, and each names its stick by the role in code.
    engine::InputEvent dir{InputEventType::StickDirection, static_cast<int>(JoystickRole::Aim)};
    dir.value = Vec2(0.0f);
    engine::InputEvent held{InputEventType::StickHeld, static_cast<int>(JoystickRole::Aim)};
    held.flag = true;
    Feed(dir);
    Feed(held);
    // Without the override this key would turn the aim stick right, so a zero direction shows that
    // even a scripted zero wins. The script is fed once and has to last all three steps.
    Feed(Key(KeyCode::RightArrow, true));
    t.Step(3);
    EXPECT_TRUE(aim->IsHolding()) << "held at the centre";
    EXPECT_EQ(aim->Direction(), Vec2(0.0f));
    EXPECT_FALSE(move->IsHolding()) << "the other stick is not scripted";
}

TEST_F(JoystickTest, ADisabledStickReadsZeroAndLetsGoOfItsFinger) {
    Feed(Touch(InputEventType::TouchDown, 0, {300, 200}));
    t.Step();
    EXPECT_TRUE(move->IsHolding());
    // Disabling shows at once, with no step in between. Finger 0 is never lifted in this test, so
    // after enabling again only a new press could take hold.
    move->SetEnabled(false);
    EXPECT_FALSE(move->IsHolding());
    EXPECT_EQ(move->Direction(), Vec2(0.0f));
    move->SetEnabled(true);
    t.Step();
    EXPECT_FALSE(move->IsHolding()) << "the old finger is not picked up again";
}

TEST_F(JoystickTest, WhilePausedBothSticksReadAtRestWhateverFeedsThem) {
    // One stick is held by script and the other by a finger, so the pause is checked against both
    // sources.
    engine::Input::Of(*t).FeedStick(JoystickRole::Aim, {1, 0}, true);
    Feed(Touch(InputEventType::TouchDown, 0, {300, 200}));
    t.Step();
    ASSERT_TRUE(aim->IsHolding());
    ASSERT_TRUE(move->IsHolding());
    t->SetPauseReason("menu", true);
    t.Step();
    EXPECT_FALSE(aim->IsHolding()) << "a scripted hold";
    EXPECT_EQ(aim->Direction(), Vec2(0.0f));
    EXPECT_FALSE(move->IsHolding()) << "a finger";
    EXPECT_EQ(move->Direction(), Vec2(0.0f));
    // Nothing is fed again after the pause, yet both sticks read as before: pausing hides the
    // hold, while disabling a stick drops it.
    t->SetPauseReason("menu", false);
    t.Step();
    EXPECT_TRUE(aim->IsHolding());
    EXPECT_NEAR(move->Direction().x, 1.0f, kEps);
}

TEST_F(JoystickTest, AGamepadStickInACornerStaysInsideTheUnitCircleAndDiagonalsAreNotFaster) {
    // Raw sticks report each axis in [-1, 1], so a corner reads up to sqrt(2) long; after
    // the dead zone a push gives the same speed in every direction.
    Feed(Pad(InputEventType::GamepadAdded, 0));
    // Takes the push with y upward, like the stick's own direction. Both axes are sent each time,
    // so nothing is left over from the push before.
    const auto push = [&](Vec2 raw) {
        Feed(PadAxis(0, engine::GamepadAxis::LeftX, raw.x));
        Feed(PadAxis(0, engine::GamepadAxis::LeftY, -raw.y));  // SDL's y grows downward
        t.Step();
        return move->Direction();
    };
    for (const Vec2 corner : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
        const Vec2 d = push(corner);
        EXPECT_NEAR(glm::length(d), 1.0f, kEps) << corner.x << ", " << corner.y;
        // Equal cross products mean that the two vectors are parallel, whatever their lengths.
        EXPECT_NEAR(d.x * corner.y, d.y * corner.x, kEps) << "keeps the push's direction";
    }
    for (const float reach : {0.3f, 0.6f, 0.9f, 1.0f}) {
        SCOPED_TRACE(reach);
        const float straight = glm::length(push({reach, 0}));
        // Scaling both axes by 1 / sqrt(2) keeps the length: a reach of 0.6 becomes about (0.424,
        // 0.424), still 0.6 long. The corner push leaves both axes at full reach, about 0.85 long
        // here, so it may be faster than straight but not beyond 1.
        const float diagonal = glm::length(push(Vec2(reach) * 0.70710678f));
        const float corner = glm::length(push(Vec2(reach)));
        EXPECT_GT(straight, 0.0f);
        EXPECT_NEAR(diagonal, straight, kEps) << "as fast as straight at the same reach";
        EXPECT_LE(corner, 1.0f + kEps);
        EXPECT_GE(corner, straight - kEps);
    }
}

}  // namespace
}  // namespace nftest
