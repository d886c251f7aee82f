// The shop's items beside the rifle, in the game scene as it ships: one card per row of the
// shop's table, every row sold for its price with the effect it names, the not-enough-chips
// message short of it, "SOLD OUT" once a run has bought it as often as it allows; and rows the
// shop cannot sell left out of it.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "items/Backpack.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Label.h"
#include "platform/ui/Texts.h"
#include "player/ActorBlood.h"
#include "player/Character.h"
#include "support/TestEngine.h"
#include "ui/GameSceneCanvas.h"
#include "ui/ShopItemCard.h"
#include "ui/UIShopPanel.h"
#include "ui/UiConfirmPanel.h"
#include "waves/WaveManager.h"
#include "weapons/MachineGunTurret.h"
#include "world/GameWorld.h"

namespace nftest {
namespace {

// Drives the shop through its own UI and reads the results back from the backpack, the confirm
// panel, the soldier's blood and the turrets. A purchase goes from SetChips to Buy, each of which
// steps a frame, and only then are chips, message and effect compared. One scene serves all the
// rows of a test, so effects pile up and are measured against values taken just before the
// purchase. The table loader is tested apart, on an engine of its own with CSV fixtures.
constexpr float kDt = 1.0f / 60.0f;

// The game scene with no waves, the shop opened as the supply box opens it.
class ShopItemsTest : public ::testing::Test {
  protected:
    // The wave manager is switched off before the first frame, so no wave runs during a test. A
    // failed ASSERT here makes gtest skip the test body, which is why the tests use these pointers
    // unchecked.
    void SetUp() override {
        t->LoadSceneNow("GameScene");
        world = GameWorld::Instance();
        ASSERT_NE(world, nullptr);
        world->waveManager->SetEnabled(false);
        t.Step(1, kDt);
        Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL);
        t.Step(1, kDt);
        shop = world->uiCanvas->shopPanel.Get();
        ASSERT_TRUE(shop != nullptr && shop->gameObject().activeInHierarchy());
        blood = world->player->Blood();
        ASSERT_NE(blood, nullptr);
    }

    int Chips() const { return world->backpack->GetElementCount(backpack_element_type_gold); }
    // Empties the chip count before adding, so the result is exactly `count` whatever earlier
    // purchases left. The frame lets the cards be read with the new count.
    void SetChips(int count) {
        world->backpack->RemoveElement(backpack_element_type_gold, Chips());
        world->backpack->AddElement(backpack_element_type_gold, count);
        t.Step(1, kDt);
    }
    // `at` throws on a bad index, which gtest reports as a failure of the running test.
    ShopItemCard& Card(int index) { return *shop->Cards().at(static_cast<std::size_t>(index)); }
    // Presses the card's buy button as a finger would, then steps a frame.
    void Buy(int index) {
        Card(index).buyButton->Click();
        t.Step(1, kDt);
    }
    // Returns the label's own text by reference, so it changes with the next message shown.
    const std::string& Message() const { return world->uiCanvas->confirmPanel->txtTips->text; }

    TestEngine t;
    GameWorld* world = nullptr;
    UIShopPanel* shop = nullptr;
    ActorBlood* blood = nullptr;
};

TEST_F(ShopItemsTest, EveryRowOfTheTableHasACardWithItsTexts) {
    const std::vector<ShopItem>& items = shop->Items();
    ASSERT_GE(items.size(), 4u) << "blood, armour, faster turrets and a third turret";
    // Cards and rows are paired by index below, so the counts must match before the loop starts.
    ASSERT_EQ(shop->Cards().size(), items.size());
    std::set<ShopEffect> effects;
    // Every price is at least 1, so with no chips each card must show its price in the short
    // colour.
    SetChips(0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i].name);
        const ShopItem& item = items[i];
        effects.insert(item.effect);
        EXPECT_GE(item.price, 1);
        EXPECT_FALSE(item.name.empty());
        EXPECT_FALSE(item.text.empty());
        EXPECT_FALSE(item.bought.empty());
        ShopItemCard& card = Card(static_cast<int>(i));
        EXPECT_TRUE(card.gameObject().activeInHierarchy());
        engine::Texts& texts = engine::Texts::Of(*t);
        EXPECT_EQ(card.txtName->text, texts.Get(item.name));
        EXPECT_EQ(card.txtInfo->text, texts.Get(item.text));
        EXPECT_EQ(card.txtPrice->text, std::to_string(item.price) + " CHIPS");
        EXPECT_EQ(card.txtPrice->color, card.shortColor) << "no chips in hand";
    }
    // The set counts two rows of one effect once. A Gun row beside the other four effects would
    // raise it to five and fail.
    EXPECT_EQ(effects.size(), 4u) << "every effect is on sale";
}

TEST_F(ShopItemsTest, EveryRowDoesWhatItSaysForItsPriceAsOftenAsTheRunAllows) {
    for (std::size_t i = 0; i < shop->Items().size(); ++i) {
        const ShopItem item = shop->Items()[i];
        const int index = static_cast<int>(i);
        SCOPED_TRACE(item.name);
        // Damage comes first so that a heal has something to restore; the blood to compare with is
        // read after it.
        blood->OnDamage(60);
        const int bloodBefore = blood->CurBlood();
        const float armourBefore = blood->armour;
        std::vector<float> intervals;
        for (const auto& turret : shop->turrets) {
            intervals.push_back(turret->weapon->weaponClip.bulletReadyTime);
        }

        // One chip short is the tightest refusal: a row priced 2 is tried with 1 chip.
        SetChips(item.price - 1);
        Buy(index);
        EXPECT_EQ(Message(), engine::Texts::Of(*t).Get(UIShopPanel::kNotEnoughChips));
        EXPECT_EQ(Chips(), item.price - 1) << "nothing taken";
        EXPECT_EQ(shop->Bought(index), 0);
        EXPECT_EQ(blood->CurBlood(), bloodBefore);
        // Nothing in the loop switches the spare turret off again, so a row placed after the
        // ExtraTurret row would fail here.
        EXPECT_FALSE(shop->spareTurret->activeSelf());

        SetChips(item.price);
        Buy(index);
        EXPECT_EQ(Message(), engine::Texts::Of(*t).Get(item.bought));
        EXPECT_EQ(Chips(), 0);
        EXPECT_EQ(shop->Bought(index), 1);
        switch (item.effect) {
            case ShopEffect::Heal:
                // Healing stops at the maximum: from 40 of 100, an amount of 80 gives 100, not
                // 120.
                EXPECT_EQ(blood->CurBlood(),
                          std::min(blood->totolBlood, bloodBefore + static_cast<int>(item.amount)));
                break;
            case ShopEffect::Armour: {
                EXPECT_FLOAT_EQ(blood->armour, armourBefore + item.amount);
                const int before = blood->CurBlood();
                blood->OnDamage(20);
                // Armour is the share of damage kept off: at 0.25, a hit of 20 costs 20 * 0.75 =
                // 15 blood.
                EXPECT_EQ(before - blood->CurBlood(),
                          static_cast<int>(std::lround(20.0 * (1.0 - blood->armour))));
                break;
            }
            case ShopEffect::TurretRate:
                // The spare is in the list too, so its interval must shrink along with the others,
                // whether or not it has been bought.
                ASSERT_EQ(shop->turrets.size(), 3u) << "both turrets and the spare";
                for (std::size_t k = 0; k < intervals.size(); ++k) {
                    EXPECT_FLOAT_EQ(shop->turrets[k]->weapon->weaponClip.bulletReadyTime,
                                    intervals[k] * item.amount);
                }
                EXPECT_LT(item.amount, 1.0f) << "faster";
                break;
            case ShopEffect::ExtraTurret: {
                EXPECT_TRUE(shop->spareTurret->activeInHierarchy());
                EXPECT_NE(shop->spareTurret->GetComponent<MachineGunTurret>(), nullptr);
                world->player->transform().SetPosition({0, 0, 0});
                break;
            }
            case ShopEffect::Gun:
                ADD_FAILURE() << "the shipped guns beyond the rifle have no price";
                break;
        }
        if (item.maxBuys > 0) {
            // Starts at 1 because one purchase was made above: with maxBuys 3 the loop buys twice
            // more.
            for (int n = 1; n < item.maxBuys; ++n) {
                SetChips(item.price);
                Buy(index);
            }
            EXPECT_EQ(shop->Bought(index), item.maxBuys);
            // More chips than the price, so a refusal can only come from the purchase limit.
            SetChips(item.price + 10);
            Buy(index);
            EXPECT_EQ(Chips(), item.price + 10) << "sold out: nothing taken";
            EXPECT_EQ(shop->Bought(index), item.maxBuys);
            EXPECT_EQ(Card(index).txtPrice->text, "SOLD OUT");
            EXPECT_FALSE(Card(index).buyButton->interactable);
        }
        // Restores the blood so that the hits of one row do not add to those of the next.
        blood->OnRemedy(blood->totolBlood);
    }
    EXPECT_LE(blood->armour, UIShopPanel::kMaxArmour);
}

TEST(ShopTableTest, RowsTheShopCannotSellAreLeftOutWithALineNamingTheFile) {
    // The engine is pointed at the CSV fixtures, so the broken table is read without loading the
    // game scene.
    TestEngine t(1, Fixture("csv"));
    engine::LogCapture log;
    const std::vector<ShopItem> items = ShopItemConfig::LoadTable(t->resources(), "shop_bad.csv");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "MEDKIT");
    EXPECT_EQ(items[0].price, 2);
    ASSERT_EQ(log.errors.size(), 3u) << "an unknown effect, a free row, a taken ItemID";
    for (const std::string& line : log.errors) {
        EXPECT_NE(line.find("shop_bad.csv"), std::string::npos) << line;
    }
    // Forgets the three row errors, so the count below belongs to the missing file alone.
    log.Clear();
    EXPECT_TRUE(ShopItemConfig::LoadTable(t->resources(), "missing.csv").empty());
    EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
}  // namespace nftest
