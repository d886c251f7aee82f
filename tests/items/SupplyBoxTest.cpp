// The supply box template: its canvas is hidden until the player's character walks into the
// trigger, hidden again when the player leaves, untouched by others; the use button posts
// the shop notification.

#include <gtest/gtest.h>

#include <string>

#include "LootRig.h"
#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "items/SupplyBox.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace nftest {
namespace {

class SupplyBoxTest : public ::testing::Test {
  public:
    void SetUp() override {
        // This text replaces the default loot object, so the scene has no backpack, kill
        // statistics or drop manager, and the pointers to them stay null.
        loot.Load(R"({"objects": [
          {"id": 1, "template": "prefabs/items/SupplyBox", "position": [6, 0, 0]}]})");
        box = loot.t.scene().FindObjectOfType<SupplyBox>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->canvas);
        // Runs one frame so that the box is past its start, with the canvas hidden, before a test
        // looks at it.
        loot.t.Step();
    }
    bool CanvasShown() const { return box->canvas->activeSelf(); }

    LootRig loot;
    SupplyBox* box = nullptr;
};

TEST_F(SupplyBoxTest, TheCanvasIsAWorldSpaceCanvasHiddenAtStart) {
    const auto* canvas = box->canvas->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->IsWorldSpace());
    EXPECT_FALSE(CanvasShown());
}

TEST_F(SupplyBoxTest, ShownWhileThePlayerStandsInTheVolume) {
    // The box stands at x = 6, so 4.5 is 1.5 short of its centre and already inside the volume.
    loot.WalkPlayerTo({4.5f, 0, 0});
    EXPECT_TRUE(CanvasShown());
    // Standing still must not toggle the canvas; only entering and leaving count.
    loot.t.Step(5);
    EXPECT_TRUE(CanvasShown());
    loot.WalkPlayerTo({0, 0, 0});
    EXPECT_FALSE(CanvasShown());
}

TEST_F(SupplyBoxTest, OtherCollidersNeitherShowNorHide) {
    engine::CharacterController& controller = loot.Zombie({6, 0, 4});
    loot.t.Step();
    // Takes the zombie from z = 4 to z = 1.5, as near to the centre as the player gets in the
    // other tests, so it really is in the volume.
    controller.Move({0, -0.01f, -2.5f});
    loot.t.Step(2);
    EXPECT_FALSE(CanvasShown());

    loot.WalkPlayerTo({4.5f, 0, 0});
    ASSERT_TRUE(CanvasShown());
    // Moves the zombie out to z = 5.5 while the player stays inside, so the exit seen by the box
    // is the zombie's alone.
    controller.Move({0, -0.01f, 4.0f});
    loot.t.Step(2);
    EXPECT_TRUE(CanvasShown()) << "a zombie leaving does not hide it";
}

TEST_F(SupplyBoxTest, TheUseButtonOpensTheShop) {
    int opened = 0;
    engine::GameObject& listener = loot.t.scene().CreateObject("Shop");
    Quorvel::MessageCenter::AddMessageObserver(listener,
                                               NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL,
                                               [&](const Quorvel::MessageObject*) { ++opened; });
    // The player enters first so that the canvas is shown when its button is clicked.
    loot.WalkPlayerTo({4.5f, 0, 0});
    auto* button = box->canvas->GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Click());
    EXPECT_EQ(opened, 1);
    // The callback holds a reference to the local `opened`, so it must be unregistered before the
    // test returns.
    Quorvel::MessageCenter::RemoveAllObservers(listener);
}

}  // namespace
}  // namespace nftest
