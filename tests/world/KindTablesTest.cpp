// What a new row of the kind tables must keep so that the code reading them works: distinct
// values within the limits the readers keep room for, scene field names given once, a growth
// factor for every difficulty, and one gun for each role the game hands out.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "waves/WaveDifficulty.h"
#include "world/GunKinds.h"
#include "world/ZombieKinds.h"

namespace {

TEST(KindTablesTest, ZombieKindsAreDistinctWithinTheLimitsAndNameTheirFieldsOnce) {
    std::set<int> types;
    std::set<std::string> fields;
    int drawn = 0;
    for (const ZombieKind& kind : ZombieKinds::All()) {
        SCOPED_TRACE(std::string(kind.name));
        EXPECT_TRUE(types.insert(kind.type).second) << "one row per value";
        EXPECT_GE(kind.type, 0);
        EXPECT_LT(static_cast<std::size_t>(kind.type), ZombieKinds::kMaxKinds);
        EXPECT_EQ(kind.growth.size(), WaveDifficulty::All().size());
        if (!kind.IsDrawn()) {
            continue;
        }
        ++drawn;
        ASSERT_NE(kind.templatesField, nullptr);
        EXPECT_NE(std::string(kind.templatesField), "") << "a drawn kind needs its templates";
        EXPECT_TRUE(fields.insert(kind.weightField).second);
        EXPECT_TRUE(fields.insert(kind.templatesField).second);
        EXPECT_GE(kind.firstWeight, 0);
        for (const float factor : kind.growth) {
            EXPECT_GT(factor, 0.0f);
        }
    }
    EXPECT_GE(drawn, 1);
}

TEST(KindTablesTest, GunsAreDistinctWithinTheLimitsAndOneStartsOneComesAtDawnOneIsSold) {
    EXPECT_LE(GunKinds::All().size(), GunKinds::kMaxGuns);
    std::set<int> types;
    for (const GunKind& gun : GunKinds::All()) {
        SCOPED_TRACE(std::string(gun.name));
        EXPECT_TRUE(types.insert(gun.type).second) << "one row per value";
        EXPECT_GE(gun.type, 0);
        EXPECT_EQ(std::string(gun.leftGrip).empty(), std::string(gun.rightGrip).empty())
            << "both hands or neither";
        EXPECT_GE(gun.price, 0);
        if (gun.price > 0) {
            EXPECT_NE(std::string(gun.shopBought), "") << "a sold gun has its message";
        }
    }
    EXPECT_NE(GunKinds::StartGun(), nullptr);
    EXPECT_NE(GunKinds::DawnGun(), nullptr);
    EXPECT_NE(GunKinds::ShopGun(), nullptr);
}

}  // namespace
