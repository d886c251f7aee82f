// Pick-ups in the arena: their 15-second life, the glide toward the player, and what the
// player's character controller walking into the trigger does (store in the backpack, or use
// at once: the health pack heals through the player's blood).

#include <gtest/gtest.h>

#include <variant>

#include "LootRig.h"
#include "items/HealthPack.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Trace.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::Vec3;

// Each test gets a freshly loaded loot scene with the player at the origin; pick-ups are placed by
// the test itself, since the scene holds only their templates.
class DropElementTest : public ::testing::Test {
  public:
    void SetUp() override { loot.Load(); }

    // A clone of the pick-up template at `at`, placed as the drop manager places it.
    engine::GameObject& Place(const char* prefab, Vec3 at) {
        // The template's own rotation is passed on because Instantiate takes an explicit one;
        // without it the clone would not stand as the template does.
        auto templ = loot.t->resources().Load<engine::Prefab>(prefab);
        return loot.t->Instantiate(templ->root(), at, templ->root().transform().rotation());
    }

    LootRig loot;
};

TEST_F(DropElementTest, TemplatesCarryATriggerOnThePickupLayer) {
    for (const char* path : {"prefabs/items/GoldChip", "prefabs/items/HealthPack"}) {
        SCOPED_TRACE(path);
        auto templ = loot.t->resources().Load<engine::Prefab>(path);
        ASSERT_NE(templ, nullptr);
        const engine::GameObject& root = templ->root();
        EXPECT_EQ(root.layer(), loot.t->settings().NameToLayer("Pickup"));
        // Looked up by the base type, so the template may use a collider of whatever shape as long
        // as it is a trigger.
        const auto* trigger = root.GetComponent<engine::Collider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_FLOAT_EQ(root.GetComponent<DropElement>()->destroyTime, 15.0f);
    }
}

TEST_F(DropElementTest, AnUntouchedPickupIsGoneFifteenSecondsAfterItWasPlaced) {
    // Held as a Ref because it reads as false once the object is destroyed; a plain reference
    // would dangle.
    engine::Ref<engine::GameObject> chip = &Place("prefabs/items/GoldChip", {10, 0, 10});
    // A default step is 0.02 s, so 745 steps stop just short of the 15 s life and the next 10
    // carry it to 15.1 s.
    loot.t.Step(745);  // 14.9 s
    EXPECT_TRUE(chip);
    loot.t.Step(10);
    EXPECT_FALSE(chip);
    // Running out of time must not count as being collected.
    EXPECT_EQ(loot.backpack->GetElementCount(backpack_element_type_gold), 0);
}

TEST_F(DropElementTest, AutoCollectGlidesTheFractionOfTheWayPerFrame) {
    struct Case {
        float dt;
        Vec3 expected;  // from (10, 0, 0) toward the player at the origin, after one frame
    };
    // The glide covers 3 * dt of the remaining way: 0.02 s takes 6% of 10, leaving 9.4, and 0.1 s
    // takes 30%, leaving 7. From a third of a second on the fraction is held at 1, so 0.5 s ends
    // on the player instead of overshooting to -5.
    const Case cases[] = {
        {0.02f, {9.4f, 0, 0}}, {0.1f, {7.0f, 0, 0}}, {1.0f / 3.0f, {0, 0, 0}}, {0.5f, {0, 0, 0}}};
    // Raises the cap on a frame's length, so that the 0.5 s row reaches the glide in full.
    loot.t->time().maximumDeltaTime = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        engine::GameObject& chip = Place("prefabs/items/GoldChip", {10, 0, 0});
        chip.GetComponent<DropElement>()->autoCollect = true;
        loot.t.Step(1, c.dt);
        ExpectNear(chip.transform().position(), c.expected, 1e-3f, "glide");
        // The extra step completes the destruction before the next row places its chip.
        loot.t->Destroy(chip);
        loot.t.Step();
    }
}

TEST_F(DropElementTest, WithoutAutoCollectAPickupStaysPut) {
    engine::GameObject& chip = Place("prefabs/items/GoldChip", {4, 0, 0});
    loot.t.Step(30);
    ExpectNear(chip.transform().position(), {4, 0, 0}, 1e-6f, "resting");
}

TEST_F(DropElementTest, ThePlayerWalkingInStoresOrUsesThePickup) {
    struct Case {
        const char* prefab;
        bool collectUse;
        int gold;
        int healpack;
        int bloodAfter;  // from 95 of 100
    };
    // With 5 damage taken, using the pack shows as blood 100 and an empty backpack, while storing
    // it shows as one pack held and blood still at 95. The same prefab does either, depending on
    // collectUse.
    const Case cases[] = {
        {"prefabs/items/GoldChip", false, 1, 0, 95},
        {"prefabs/items/HealthPack", true, 0, 0, 100},
        {"prefabs/items/HealthPack", false, 0, 1, 95},  // stored instead of used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + (c.collectUse ? " used" : " stored"));
        SetUp();
        // Without some damage a used pack would leave the blood at its total, and the used and
        // stored rows would show the same blood.
        loot.rig.blood->OnDamage(5);
        engine::GameObject& pickup = Place(c.prefab, {3, 0, 0});
        pickup.GetComponent<DropElement>()->collectUse = c.collectUse;
        engine::Ref<engine::GameObject> ref = &pickup;
        // The player is still at the origin, 3 away from the pick-up, so these frames must leave
        // it alone.
        loot.t.Step(2);
        EXPECT_TRUE(ref) << "nothing touched it yet";
        loot.WalkPlayerTo({3, 0, 0});
        EXPECT_FALSE(ref);
        EXPECT_EQ(loot.backpack->GetElementCount(backpack_element_type_gold), c.gold);
        EXPECT_EQ(loot.backpack->GetElementCount(backpack_element_type_healpack), c.healpack);
        EXPECT_EQ(loot.rig.blood->CurBlood(), c.bloodAfter);
    }
}

TEST_F(DropElementTest, OtherCollidersDoNotCollect) {
    engine::GameObject& chip = Place("prefabs/items/GoldChip", {-3, 0, 0});
    engine::Ref<engine::GameObject> ref = &chip;
    engine::CharacterController& controller = loot.Zombie({-6, 0, 0});
    loot.t.Step();
    // One move takes the zombie from x = -6 to the chip at x = -3; the small downward part presses
    // it to the ground.
    controller.Move({3, -0.01f, 0});
    loot.t.Step(3);
    EXPECT_TRUE(ref);
    EXPECT_EQ(loot.backpack->GetElementCount(backpack_element_type_gold), 0);
}

TEST_F(DropElementTest, HealthPackHealsThroughThePlayersBlood) {
    struct Case {
        int damage;
        int remedyValue;
        bool bloodActive;
        int expected;
    };
    // From a total of 100, 5 damage leaves 95 and a remedy of 10 stops at 100 instead of 105.
    // After 30 damage the same remedy gives 80, or leaves 70 when the blood is inactive.
    const Case cases[] = {
        {5, 10, true, 100},  // capped at the total
        {30, 10, true, 80},
        {30, 10, false, 70},  // inactive blood: the pack is still consumed, nothing heals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        SetUp();
        loot.rig.blood->OnDamage(c.damage);
        // Set after the damage, so the inactive row also starts from reduced blood.
        loot.rig.blood->isActive = c.bloodActive;
        engine::GameObject& pack = Place("prefabs/items/HealthPack", {0, 0, 3});
        auto* health = pack.GetComponent<HealthPack>();
        ASSERT_NE(health, nullptr);
        health->remedyValue = c.remedyValue;
        engine::Ref<engine::GameObject> ref = &pack;
        loot.WalkPlayerTo({0, 0, 3});
        EXPECT_FALSE(ref);
        EXPECT_EQ(loot.rig.blood->CurBlood(), c.expected);
    }
}

TEST_F(DropElementTest, ADestroyedBackpackReadsAsAbsent) {
    engine::GameObject& chip = Place("prefabs/items/GoldChip", {3, 0, 0});
    engine::Ref<engine::GameObject> ref = &chip;
    // Destroys only the Backpack component. Once the step has run, `loot.backpack` is a dangling
    // pointer, so the test asks the game world's reference instead.
    loot.t->Destroy(*loot.backpack);
    loot.t.Step();
    EXPECT_FALSE(loot.rig.world->backpack);
    loot.WalkPlayerTo({3, 0, 0});
    EXPECT_FALSE(ref) << "the pick-up is still taken";
}

TEST_F(DropElementTest, EachPickupTraceCarriesTheElementAndTheBackpacksCount) {
    std::vector<std::pair<int, int>> pickups;
    // Sinks are registered globally and see records of other types too, hence the filter. The
    // fields are checked by position, so their order is part of what is tested.
    const int sink = engine::Trace::AddSink([&](const engine::TraceRecord& r) {
        if (r.type == "pickup") {
            ASSERT_EQ(r.fields.size(), 2u);
            EXPECT_EQ(r.fields[0].first, "element");
            EXPECT_EQ(r.fields[1].first, "count");
            pickups.emplace_back(std::get<int>(r.fields[0].second),
                                 std::get<int>(r.fields[1].second));
        }
    });
    // Two packs held beforehand tell using from storing: the pack picked up later is used at once,
    // so its record still says 2 and not 3. This direct add must not produce a pick-up record
    // either.
    loot.backpack->AddElement(backpack_element_type_healpack, 2);
    Place("prefabs/items/GoldChip", {2, 0, 0});
    Place("prefabs/items/GoldChip", {4, 0, 0});
    Place("prefabs/items/HealthPack", {6, 0, 0});
    // 30 frames over 6 units make 0.2 a frame, so the pick-ups at 2, 4 and 6 are met one after
    // another in a fixed order.
    loot.WalkPlayerTo({6, 0, 0}, 30);
    // The sink writes to the local `pickups`, so it has to be removed before that vector goes out
    // of scope.
    engine::Trace::RemoveSink(sink);
    EXPECT_EQ(pickups, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 2}}));
}

}  // namespace
}  // namespace nftest
