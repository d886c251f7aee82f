// Kill counting per kind, the tank's loot draw (gold at 50 or less, else a health pack) and
// the drop manager cloning the first live template of a type at a position.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LootRig.h"
#include "enemies/AiController.h"
#include "enemies/EnemyInfo.h"
#include "platform/core/SceneFile.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::Vec3;

// Adds enemies made of nothing but a position and an EnemyInfo, so kills can be reported directly
// without running any AI.
class KillStatisticsTest : public ::testing::Test {
  public:
    void SetUp() override { loot.Load(); }

    // The default position is well away from the player at the origin, so loot dropped there is
    // not walked into.
    engine::GameObject& Enemy(enemy_type type, Vec3 at = {20, 0, 20}) {
        engine::GameObject& enemy = loot.t.scene().CreateObject("Enemy");
        enemy.transform().SetPosition(at);
        enemy.AddComponent<EnemyInfo>().enemyType = type;
        return enemy;
    }
    int PickupsOf(backpack_element_type type) const {
        int n = 0;
        for (const DropElement* e : loot.Pickups()) {
            n += e->elementType == type ? 1 : 0;
        }
        return n;
    }

    LootRig loot;
};

TEST_F(KillStatisticsTest, CountsEachKindAndOnlyTanksDropLoot) {
    struct Case {
        const char* name;
        std::vector<enemy_type> kills;
        int total;
        int tanks;
        int pickups;
    };
    // The total covers all four kinds, but only a tank leaves a pick-up: three weak zombies and a
    // tank give 4 kills and 1 pick-up. enemy_type_count is not a kind, so it changes nothing.
    const Case cases[] = {
        {"none", {}, 0, 0, 0},
        {"three weak and a tank",
         {enemy_type_zombie_weak, enemy_type_zombie_weak, enemy_type_zombie_weak,
          enemy_type_zombie_tank},
         4,
         1,
         1},
        {"strong and boss drop nothing",
         {enemy_type_zombie_strong, enemy_type_zombie_boss},
         2,
         0,
         0},
        {"a kind outside the four is ignored", {enemy_type_count}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reloads the scene so that kills and pick-ups from the previous row are gone.
        SetUp();
        for (enemy_type type : c.kills) {
            loot.kills->KillEnemy(Enemy(type, {5, 0, 7}));
        }
        loot.t.Step();
        EXPECT_EQ(loot.kills->KillCount(), c.total);
        EXPECT_EQ(loot.kills->KillCount(enemy_type_zombie_tank), c.tanks);
        const std::vector<DropElement*> pickups = loot.Pickups();
        ASSERT_EQ(static_cast<int>(pickups.size()), c.pickups);
        for (const DropElement* pickup : pickups) {
            // The loot must appear where the enemy died, not where the player or the template is.
            ExpectNear(pickup->transform().position(), {5, 0, 7}, 1e-4f, "at the tank");
        }
    }
}

TEST_F(KillStatisticsTest, AnObjectWithoutEnemyInfoIsNeitherCountedNorRewarded) {
    // The crate has no EnemyInfo, so there is no kind to count it under.
    loot.kills->KillEnemy(loot.t.scene().CreateObject("Crate"));
    loot.t.Step();
    EXPECT_EQ(loot.kills->KillCount(), 0);
    EXPECT_TRUE(loot.Pickups().empty());
}

TEST(KillStatisticsOdds, TheTanksDrawFavoursGoldFiftyOneToFortyNine) {
    // The same seeded draws the kill statistics make, counted directly...
    engine::Random random(7);
    int expectedGold = 0;
    constexpr int kKills = 2000;
    for (int i = 0; i < kKills; ++i) {
        // The comparison includes the limit: with 50 as the limit, the draws 0 to 50 are 51 of the
        // 100 possible values, which is where 51 to 49 comes from.
        expectedGold += random.Range(0, 100) <= KillStatistics::kGoldDrawMax ? 1 : 0;
    }
    // Expects 2000 * 51 / 100 = 1020 gold draws, give or take 80. This checks the odds themselves;
    // the comparison further down checks that the game makes the same draws.
    EXPECT_NEAR(expectedGold, kKills * 51 / 100, kKills / 25);

    // ...and the pick-ups that many tank kills leave with the engine seeded alike.
    LootRig loot;
    loot.Load();
    // Seeded after loading, so that numbers drawn while the scene loads cannot shift the sequence
    // away from the one counted above.
    loot.t->random().Seed(7);
    // No frame runs between the kills, so nothing updated per frame can take a draw from the
    // shared generator in the middle of the sequence.
    for (int i = 0; i < kKills; ++i) {
        engine::GameObject& tank = loot.t.scene().CreateObject("Tank");
        tank.transform().SetPosition({40, 0, 40});
        tank.AddComponent<EnemyInfo>().enemyType = enemy_type_zombie_tank;
        loot.kills->KillEnemy(tank);
    }
    loot.t.Step();
    int gold = 0;
    int heal = 0;
    // The conditional picks which counter to raise; whatever is not gold counts as a health pack.
    for (const DropElement* e : loot.Pickups()) {
        (e->elementType == backpack_element_type_gold ? gold : heal) += 1;
    }
    // Exact, with no tolerance: equal seeds and one draw per tank must give the same number of
    // gold chips. A second draw per kill would break this.
    EXPECT_EQ(gold, expectedGold);
    EXPECT_EQ(heal, kKills - expectedGold);
}

TEST_F(KillStatisticsTest, AZombiesDeathIsCountedThroughTheGameWorld) {
    auto templ = loot.t->resources().Load<engine::Prefab>("prefabs/enemies/ZombieTank");
    engine::GameObject& tank = loot.t->Instantiate(templ->root(), {6, 0, 6}, {});
    // Gives the new tank a frame in the scene before its AI is touched.
    loot.t.Step();
    AiController* ai = tank.GetComponent<AiController>();
    // The blood is emptied first, so the hit reported next finds none left and leads to the death.
    ai->blood = 0.0f;
    ai->OnAttackedByBullet();
    loot.t.Step(3);
    ASSERT_TRUE(ai->IsDeath());
    EXPECT_EQ(loot.kills->KillCount(enemy_type_zombie_tank), 1);
    // The tank stays dead over several frames but must be counted once only.
    EXPECT_EQ(loot.kills->KillCount(), 1);
    ASSERT_EQ(loot.Pickups().size(), 1u);
}

TEST_F(KillStatisticsTest, NoDropManagerMeansNoLootButTheKillCounts) {
    // Only the DropManager component goes; KillStatistics on the same object lives on.
    // `loot.drops` must not be used after the step.
    loot.t->Destroy(*loot.drops);
    loot.t.Step();
    EXPECT_EQ(DropManager::Instance(), nullptr);
    loot.kills->KillEnemy(Enemy(enemy_type_zombie_tank));
    loot.t.Step();
    EXPECT_EQ(loot.kills->KillCount(), 1);
    EXPECT_TRUE(loot.Pickups().empty());
}

// Shares the fixture but calls the drop manager directly, so neither a kill nor a random draw
// decides what is dropped.
class DropManagerTest : public KillStatisticsTest {};

TEST_F(DropManagerTest, RegistersWhenCreatedAndTheLatestWins) {
    EXPECT_EQ(DropManager::Instance(), loot.drops);
    DropManager& later = loot.t.scene().CreateObject("Later").AddComponent<DropManager>();
    // The first manager still exists here; being created later is enough to take over Instance().
    EXPECT_EQ(DropManager::Instance(), &later);
}

TEST_F(DropManagerTest, ClonesOnePickupOfTheTypeAtThePositionKeepingTheTemplatesRotation) {
    struct Case {
        backpack_element_type type;
        int count;
        Vec3 at;
    };
    // The count does not multiply the pick-ups: asking for 5 gold still places a single chip.
    const Case cases[] = {{backpack_element_type_gold, 1, {1, 0, 9}},
                          {backpack_element_type_gold, 5, {-4, 2, 3}},
                          {backpack_element_type_healpack, 1, {8, 0, -2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        SetUp();
        loot.drops->DropElement(c.type, c.count, c.at);
        const std::vector<DropElement*> pickups = loot.Pickups();
        ASSERT_EQ(pickups.size(), 1u);
        EXPECT_EQ(pickups[0]->elementType, c.type);
        ExpectNear(pickups[0]->transform().position(), c.at, 1e-4f, "placed");
        // Indexing by type works because the default list holds gold first and the health pack
        // second, in the order of their enum values.
        const engine::Quat expected = loot.drops->dropElementList[c.type]->transform().rotation();
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(pickups[0]->transform().rotation(), expected)), 1.0f, 1e-5f);
    }
}

TEST_F(DropManagerTest, OnlyTheFirstLiveTemplateOfATypeIsCloned) {
    engine::GameObject& second = loot.t.scene().CreateObject("SecondGold");
    // autoCollect serves as the mark that tells a clone of this template from one of the first.
    second.AddComponent<DropElement>().autoCollect = true;
    // Pickups() skips inactive objects, so this template is not mistaken for a dropped chip.
    second.SetActive(false);
    // Placed at index 1, the list becomes gold, second gold, health pack, so both gold templates
    // come before the end and only their order decides.
    loot.drops->dropElementList.insert(loot.drops->dropElementList.begin() + 1,
                                       second.GetComponent<DropElement>());
    loot.drops->DropElement(backpack_element_type_gold, 1, {3, 0, 3});
    ASSERT_EQ(loot.Pickups().size(), 1u);
    EXPECT_FALSE(loot.Pickups()[0]->autoCollect) << "the template listed first";
}

TEST_F(DropManagerTest, NothingWithoutALiveTemplateOfTheType) {
    struct Case {
        const char* name;
        std::vector<engine::Ref<DropElement>> list;
    };
    engine::GameObject& doomed = loot.t.scene().CreateObject("Doomed");
    doomed.AddComponent<DropElement>();
    // Taken while the component is alive; after the destruction below it stays in the list as an
    // entry that reads as empty.
    engine::Ref<DropElement> gone = doomed.GetComponent<DropElement>();
    loot.t->Destroy(doomed);
    loot.t.Step();
    // The last row copies the health pack entry, so gold is asked of a list that has only another
    // type. It is copied here, before the loop overwrites the list.
    const Case cases[] = {{"empty list", {}},
                          {"destroyed template", {gone}},
                          {"no template of the type", {loot.drops->dropElementList[1]}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loot.drops->dropElementList = c.list;
        loot.drops->DropElement(backpack_element_type_gold, 1, {0, 0, 5});
        EXPECT_TRUE(loot.Pickups().empty());
    }
}

}  // namespace
}  // namespace nftest
