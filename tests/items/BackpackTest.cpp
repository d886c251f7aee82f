// Backpack arithmetic: counts of types never added, unclamped adds, removals that stop at 0,
// and the new count of an existing entry in the debug log.

#include <gtest/gtest.h>

#include <vector>

#include "items/Backpack.h"
#include "platform/core/Log.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

enum class Op { Add, Remove };
struct Step {
    Op op;
    backpack_element_type type;
    int count;
};
// A row starts from an empty backpack, runs its steps in order and compares the two counts only
// after the last step.
struct Case {
    const char* name;
    std::vector<Step> steps;
    int gold;
    int healpack;
};

constexpr auto kGold = backpack_element_type_gold;
constexpr auto kHeal = backpack_element_type_healpack;

class BackpackTest : public ::testing::Test {
  public:
    // Builds a scene with one empty Backpack and points `backpack` at it. A second call replaces
    // the pointer, so a copy kept from before must not be used.
    void SetUp() override {
        t.LoadScene("Backpack", [this](engine::Scene& s) {
            backpack = &s.CreateObject("Backpack").AddComponent<Backpack>();
        });
    }
    TestEngine t;
    Backpack* backpack = nullptr;
};

TEST_F(BackpackTest, CountsFollowAddsAndRemovals) {
    // Only removal is clamped: 3 gold less 2 leaves 1, and taking 5 more gives 0 rather than -4,
    // while 1 plus -2 stays at -1. The stop leaves no debt behind, so 1 less 4 plus 2 is 2.
    const Case cases[] = {
        {"new backpack", {}, 0, 0},
        {"three adds", {{Op::Add, kGold, 1}, {Op::Add, kGold, 1}, {Op::Add, kGold, 1}}, 3, 0},
        {"remove 2 of 3",
         {{Op::Add, kGold, 1}, {Op::Add, kGold, 1}, {Op::Add, kGold, 1}, {Op::Remove, kGold, 2}},
         1,
         0},
        {"removal beyond stock stops at 0",
         {{Op::Add, kGold, 3}, {Op::Remove, kGold, 2}, {Op::Remove, kGold, 5}},
         0,
         0},
        {"separate entry per type", {{Op::Add, kGold, 3}, {Op::Add, kHeal, 1}}, 3, 1},
        {"adding a negative count does not clamp",
         {{Op::Add, kGold, 1}, {Op::Add, kGold, -2}},
         -1,
         0},
        {"removing a type never held", {{Op::Add, kGold, 2}, {Op::Remove, kHeal, 1}}, 2, 0},
        {"an emptied entry counts again",
         {{Op::Add, kGold, 1}, {Op::Remove, kGold, 4}, {Op::Add, kGold, 2}},
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has already called this once before the body; calling it again gives the row its
        // own empty backpack, so counts do not carry over.
        SetUp();
        for (const Step& s : c.steps) {
            if (s.op == Op::Add) {
                backpack->AddElement(s.type, s.count);
            } else {
                backpack->RemoveElement(s.type, s.count);
            }
        }
        EXPECT_EQ(backpack->GetElementCount(kGold), c.gold);
        EXPECT_EQ(backpack->GetElementCount(kHeal), c.healpack);
        // No row adds this type, so it must read as 0 whatever else is held.
        EXPECT_EQ(backpack->GetElementCount(backpack_element_type_count), 0);
    }
}

TEST_F(BackpackTest, LogsTheNewCountOnlyForAnExistingEntry) {
    engine::LogCapture log;
    backpack->AddElement(kGold, 1);
    // The first add creates the entry and must stay silent.
    EXPECT_TRUE(log.lines.empty());
    backpack->AddElement(kGold, 2);
    ASSERT_EQ(log.lines.size(), 1u);
    // The line carries the new total, 1 + 2 = 3, not the 2 just added.
    EXPECT_NE(log.lines[0].find("count=3"), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace nftest
