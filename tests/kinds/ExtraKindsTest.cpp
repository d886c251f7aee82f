// A fourth zombie kind and a fifth gun that live only in this binary's kind tables
// (FixtureKinds.cpp) go through the whole game as it ships: the scene fields they name, the
// waves' draw, the spawner, the living count, the kill counter and its loot; the shop's card,
// the character's layer and grips, the HUD's bullets and the state trace.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "enemies/EnemyInfo.h"
#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "items/Backpack.h"
#include "items/DropElement.h"
#include "items/KillStatistics.h"
#include "kinds/FixtureKinds.h"
#include "platform/animation/Animator.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Trace.h"
#include "platform/ui/Label.h"
#include "platform/ui/Texts.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "player/WeaponRigs.h"
#include "support/TestEngine.h"
#include "ui/GameSceneCanvas.h"
#include "ui/ShopItemCard.h"
#include "ui/UIShopPanel.h"
#include "ui/UiConfirmPanel.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"

namespace nftest {
namespace {

// Checks that a kind added as a table row reaches the code that reads the tables. The first two
// tests work on bare objects: the fields they reflect and the wave's weighted draw. The
// ExtraKindsTest fixture loads the whole game scene, and each of its tests first supplies what a
// scene would author for the new kind, a runner template or a carbine weapon with its grip. They
// then act through the game's own paths, such as waves, shop messages and button clicks, and step
// the engine before reading the results.
constexpr float kDt = 1.0f / 60.0f;

bool HasField(engine::FieldCollector& fields, std::string_view name) {
    return std::any_of(fields.slots.begin(), fields.slots.end(),
                       [&](const engine::FieldSlot& slot) { return name == slot.name; });
}

TEST(ExtraKindFieldsTest, TheScenesNameTheExtraKindsFieldsBesideTheShippedOnes) {
    Quorvel::Wave wave;
    engine::FieldCollector waveFields;
    wave.Reflect(waveFields);
    Quorvel::WaveManager manager;
    engine::FieldCollector managerFields;
    manager.Reflect(managerFields);
    WeaponRigs rigs;
    engine::FieldCollector rigFields;
    rigs.Reflect(rigFields);
    for (const char* name : {"weakWeight", "strongWeight", "tankWeight", "runnerWeight"}) {
        EXPECT_TRUE(HasField(waveFields, name)) << name;
    }
    for (const char* name : {"weakZombies", "strongZombies", "tankZombies", "runnerZombies"}) {
        EXPECT_TRUE(HasField(managerFields, name)) << name;
    }
    for (const char* name :
         {"lh_pistol", "rh_pistol", "lh_refile", "rh_refile", "lh_carbine", "rh_carbine"}) {
        EXPECT_TRUE(HasField(rigFields, name)) << name;
    }
    // Five gun rows name six different grips, as the turret's names are empty and the shotgun
    // repeats the rifle's pair; the other two slots are WeaponRigs' own. Listing the shared pair
    // twice would make ten.
    EXPECT_EQ(rigFields.slots.size(), 8u) << "the shotgun's grips are the rifle's, listed once";
}

TEST(ExtraKindDrawTest, TheRunnerDrawnLastTakesItsWeightLessOneAndTheTankItsWholeWeight) {
    Quorvel::Wave wave;
    wave.WeakWeight(10);
    wave.StrongWeight(5);
    wave.TankWeight(5);
    wave.Weight(kRunner, 5);
    EXPECT_EQ(wave.TotalWeight(), 25) << "the draw is over [0, 25)";
    // The bounds are running sums and inclusive: 10, 15 and 20 still belong to weak, strong and
    // tank. Weak therefore gets 11 values for its weight of 10, while the runner is left with 21
    // to 24, four values for its weight of 5. Every draw from 0 to 24 is tried.
    const struct {
        int first, last;
        enemy_type kind;
    } ranges[] = {{0, 10, enemy_type_zombie_weak},
                  {11, 15, enemy_type_zombie_strong},
                  {16, 20, enemy_type_zombie_tank},
                  {21, 24, kRunner}};
    for (const auto& range : ranges) {
        for (int r = range.first; r <= range.last; ++r) {
            EXPECT_EQ(wave.ZombieTypeForDraw(r), range.kind) << "draw " << r;
        }
    }
}

// The game scene as it ships; its scene file authors nothing of the extra kinds.
class ExtraKindsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t->LoadSceneNow("GameScene");
        world = GameWorld::Instance();
        // A null world ends SetUp here, before the lines below go through it; a fatal failure in
        // SetUp also keeps the test body from running.
        ASSERT_NE(world, nullptr);
        waves = world->waveManager.Get();
        player = world->player.Get();
        ASSERT_TRUE(waves != nullptr && player != nullptr);
    }
    // Runs even after a failed ASSERT in the test, so the sink, which captures the fixture, does
    // not outlive it.
    void TearDown() override {
        if (sink >= 0) {
            engine::Trace::RemoveSink(sink);
        }
    }
    int Chips() const { return world->backpack->GetElementCount(backpack_element_type_gold); }
    // From now on, the last state record's gun and clip.
    void TraceState() {
        sink = engine::Trace::AddSink([this](const engine::TraceRecord& r) {
            if (r.type != "state") {
                return;
            }
            for (const auto& [key, value] : r.fields) {
                // Fields of other types are skipped, and a record without one of the two keys
                // leaves its last value standing.
                if (const int* n = std::get_if<int>(&value)) {
                    tracedWeapon = key == "weapon" ? *n : tracedWeapon;
                    tracedClip = key == "clip" ? *n : tracedClip;
                }
            }
        });
    }

    TestEngine t;
    int sink = -1;
    int tracedWeapon = -1;
    // Starts at 0 because -1 is the value a test expects, which must come from a record.
    int tracedClip = 0;
    GameWorld* world = nullptr;
    Quorvel::WaveManager* waves = nullptr;
    Character* player = nullptr;
};

TEST_F(ExtraKindsTest, TheWavesSpawnTheRunnerWhichIsCountedAliveAndKilledWithItsLoot) {
    // The runner's template: the weak zombie's body with the runner's kind, kept inactive.
    engine::GameObject& shelf = t.scene().CreateObject("Templates");
    // Switched off before the copy is made under it, so that the runner template is inactive in
    // the hierarchy and the loop below can tell it from spawned zombies.
    shelf.SetActive(false);
    auto weak = t->resources().Load<engine::Prefab>("prefabs/enemies/ZombieWeak");
    ASSERT_TRUE(weak);
    engine::GameObject& runner = t->Instantiate(weak->root(), &shelf.transform());
    runner.GetComponent<EnemyInfo>()->enemyType = kRunner;
    waves->Templates(kRunner) = {engine::Ref<engine::GameObject>(&runner)};
    // The first night grows from this authored wave: only runners (and the draw of 0, weak).
    Quorvel::Wave authored;
    authored.waveTime = 10.0f;
    authored.spawnColdTime = 0.0f;
    authored.Weight(kRunner, 20);
    waves->waves.push_back(std::move(authored));

    // The spawned zombies (the template on its inactive shelf is none), and the runners.
    std::vector<engine::GameObject*> spawned;
    std::vector<engine::GameObject*> runners;
    // At most 720 frames, 12 seconds of game time, ending early at three runners. Both lists are
    // rebuilt each frame, so they hold only zombies found in the scene after the latest step.
    for (int frame = 0; frame < 60 * 12 && runners.size() < 3; ++frame) {
        t.Step(1, kDt);
        spawned.clear();
        runners.clear();
        for (engine::GameObject* zombie : t.scene().ObjectsWithTag("Enemy")) {
            if (zombie->activeInHierarchy()) {
                spawned.push_back(zombie);
                if (zombie->GetComponent<EnemyInfo>()->enemyType == kRunner) {
                    runners.push_back(zombie);
                }
            }
        }
    }
    ASSERT_GE(runners.size(), 3u);
    // The authored weight of 20 times 2.0, the middle growth factor of the runner's row, gives 40.
    EXPECT_EQ(waves->waves.back().Weight(kRunner), 40) << "grown ×2 by Normal's factor";
    EXPECT_EQ(waves->GetAliveCount(), static_cast<int>(spawned.size()))
        << "every spawned zombie lives under a spawn point";
    EXPECT_NE(runners[0]->transform().parent(), &shelf.transform());

    engine::GameObject* killed = runners.back();
    // No loot may lie about yet, or the drop found after the kill would prove nothing.
    ASSERT_EQ(t.scene().FindObjectOfType<DropElement>(), nullptr);
    const int before = world->killStatistics->KillCount();
    world->killStatistics->KillEnemy(*killed);
    t.Step(1, kDt);
    EXPECT_EQ(world->killStatistics->KillCount(kRunner), 1);
    EXPECT_EQ(world->killStatistics->KillCount(), before + 1);
    EXPECT_NE(t.scene().FindObjectOfType<DropElement>(), nullptr) << "the runner drops loot";
}

TEST_F(ExtraKindsTest, TheShopSellsTheCarbineWhichTheHudAndTheTraceShowAsUnlimited) {
    // The carbine's weapon object: a copy of the rifle's beside it.
    Weapon* rifle = nullptr;
    for (const engine::Ref<Weapon>& gun : player->allWeapons) {
        // Keeps the previous match when this entry is empty or of another kind.
        rifle = gun && gun->weaponType == weapon_type_rifle ? gun.Get() : rifle;
    }
    ASSERT_NE(rifle, nullptr);
    engine::GameObject& carbineObject =
        t->Instantiate(rifle->gameObject(), rifle->transform().parent());
    Weapon* carbine = carbineObject.GetComponent<Weapon>();
    carbine->weaponType = kCarbine;
    player->allWeapons.emplace_back(carbine);
    WeaponRigs* rigs = player->GetComponent<WeaponRigs>();
    ASSERT_NE(rigs, nullptr);
    engine::GameObject& grip = t.scene().CreateObject("Carbine Grip L");
    // Only the left grip is given, the one checked after the purchase.
    rigs->Grip("lh_carbine") = &grip;

    waves->SetEnabled(false);
    t.Step(1, kDt);
    Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL);
    t.Step(1, kDt);
    UIShopPanel* shop = world->uiCanvas->shopPanel.Get();
    ASSERT_TRUE(shop != nullptr && shop->gameObject().activeInHierarchy());
    ASSERT_FALSE(shop->Cards().empty());
    // The carbine is the last row of the gun table, and so the last card.
    ShopItemCard& card = *shop->Cards().back();
    EXPECT_EQ(card.txtName->text, engine::Texts::Of(*t).Get("shop.carbine"))
        << "the carbine's card comes after the table's rows";

    // Tops the backpack up to exactly 5 whatever it held, so the price of 4 leaves 1.
    world->backpack->AddElement(backpack_element_type_gold, 5 - Chips());
    card.buyButton->Click();
    t.Step(1, kDt);
    EXPECT_EQ(Chips(), 1) << "its price, 4 chips";
    ASSERT_EQ(player->CurrentWeapon(), carbine);
    EXPECT_TRUE(carbineObject.activeSelf());
    EXPECT_FALSE(rifle->gameObject().activeSelf());
    EXPECT_EQ(world->uiCanvas->confirmPanel->txtTips->text,
              engine::Texts::Of(*t).Get("shop.carbine.bought"));
    EXPECT_EQ(rigs->CurrentLeftGrip(), &grip);
    engine::Animator& animator = *player->BBoard()->animator;
    // The carbine's row names the rifle's animator layer, so holding it raises that layer and
    // drops the pistol's.
    EXPECT_EQ(animator.GetLayerWeight(animator.GetLayerIndex("RifleLayer")), 1.0f);
    EXPECT_EQ(animator.GetLayerWeight(animator.GetLayerIndex("PistolLayer")), 0.0f);
    card.buyButton->Click();
    t.Step(1, kDt);
    EXPECT_EQ(Chips(), 1) << "held already: nothing taken";

    TraceState();
    // Half a second, within which a state record has to arrive: neither traced value starts at
    // what is expected.
    t.Step(30, kDt);
    EXPECT_EQ(world->uiCanvas->tmpBullets->text, engine::Texts::Of(*t).Get("hud.infinity"));
    EXPECT_EQ(tracedWeapon, kCarbine);
    EXPECT_EQ(tracedClip, -1) << "unlimited, as the HUD shows it";
}

}  // namespace
}  // namespace nftest
