// The step's sets of proxy ids: walked in ascending order whatever the order of insertion,
// across word boundaries, with erased and never-inserted ids left out.

#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/IdSet.h"

namespace nftest {
namespace {

TEST(IdSetTest, WalksInAscendingOrderAcrossWords) {
    engine::IdSet set;
    for (int id : {130, 0, 63, 64, 5, 4095, 127}) {
        set.Insert(id);
    }
    set.Insert(5);  // twice: still once
    set.Erase(63);
    set.Erase(9000);  // beyond every word: nothing
    std::vector<int> walked;
    set.ForEach([&](int id) { walked.push_back(id); });
    EXPECT_EQ(walked, (std::vector<int>{0, 5, 64, 127, 130, 4095}));
    EXPECT_TRUE(set.Contains(4095));
    EXPECT_FALSE(set.Contains(63));
    EXPECT_FALSE(set.Contains(100000));
}

}  // namespace
}  // namespace nftest
