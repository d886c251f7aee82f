#include "platform/physics/ChunkedLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace {

using Lists = engine::ChunkedLists<int, 4>;

std::vector<int> Contents(const Lists& pool, const Lists::List& list) {
    std::vector<int> out;
    pool.ForEach(list, [&](int v) { out.push_back(v); });
    return out;
}

// The bag a list must behave as: push at the back, removal moves the last into the gap.
void EraseFirstFromModel(std::vector<int>& model, int value) {
    auto at = std::find(model.begin(), model.end(), value);
    if (at != model.end()) {
        *at = model.back();
        model.pop_back();
    }
}

TEST(ChunkedLists, ManyListsBehaveAsVectorBagsUnderRandomPushesAndRemovals) {
    Lists pool;
    constexpr int kLists = 6;
    std::vector<Lists::List> lists(kLists);
    std::vector<std::vector<int>> models(kLists);
    std::mt19937 rng(7);
    for (int step = 0; step < 4000; ++step) {
        const int which = static_cast<int>(rng() % kLists);
        Lists::List& list = lists[static_cast<std::size_t>(which)];
        std::vector<int>& model = models[static_cast<std::size_t>(which)];
        const unsigned op = rng() % 10;
        if (op < 5 || model.empty()) {
            const int value = static_cast<int>(rng() % 50);
            pool.Push(list, value);
            model.push_back(value);
        } else if (op < 8) {
            // Either a listed value (often in an early chunk) or one that is absent.
            const int value = op == 7 ? 1000 : model[rng() % model.size()];
            const bool found = pool.EraseFirst(list, [value](int v) { return v == value; });
            EXPECT_EQ(found, value != 1000);
            EraseFirstFromModel(model, value);
        } else if (op == 8) {
            EXPECT_EQ(pool.Back(list), model.back());
            pool.PopBack(list);
            model.pop_back();
        } else if (rng() % 8 == 0) {
            pool.Clear(list);
            model.clear();
        }
        ASSERT_EQ(Contents(pool, list), model) << "list " << which << " after step " << step;
        ASSERT_EQ(Lists::Size(list), static_cast<int>(model.size()));
        ASSERT_EQ(Lists::Empty(list), model.empty());
    }
    for (int i = 0; i < kLists; ++i) {
        EXPECT_EQ(Contents(pool, lists[static_cast<std::size_t>(i)]),
                  models[static_cast<std::size_t>(i)]);
    }
}

TEST(ChunkedLists, ListsTakingTurnsToGrowReuseTheChunksOthersGaveBack) {
    Lists pool;
    Lists::List a;
    Lists::List b;
    for (int i = 0; i < 40; ++i) {
        pool.Push(a, i);
    }
    EXPECT_EQ(pool.ChunkCount(), 10u);
    // The crowd moves from list a to list b, entry by entry, and back, many times: after the
    // first move (one chunk more while both hold part of it) the pool never grows again.
    std::size_t afterFirstMove = 0;
    for (int round = 0; round < 20; ++round) {
        Lists::List& from = round % 2 == 0 ? a : b;
        Lists::List& to = round % 2 == 0 ? b : a;
        while (!Lists::Empty(from)) {
            const int v = pool.Back(from);
            pool.PopBack(from);
            pool.Push(to, v);
        }
        if (round == 0) {
            afterFirstMove = pool.ChunkCount();
        }
    }
    EXPECT_EQ(afterFirstMove, 11u);
    EXPECT_EQ(pool.ChunkCount(), afterFirstMove);
    EXPECT_EQ(Lists::Size(a), 40);
    EXPECT_TRUE(pool.Any(a, [](int v) { return v == 39; }));
    EXPECT_FALSE(pool.Any(b, [](int) { return true; }));
}

}  // namespace
