// The log's and the trace's list of sinks: a call runs over a snapshot, so a sink may remove
// itself or add another while it runs, and a sink that logs again nests its own call inside.

#include "platform/core/SinkList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nftest {
namespace {

using Lines = std::vector<std::string>;

TEST(SinkListTest, ASinkRemovedDuringACallIsStillCalledByItAndOneAddedIsNot) {
    engine::SinkList<int> sinks;
    Lines calls;
    int second = 0;
    sinks.Add([&](int n) {
        calls.push_back("first " + std::to_string(n));
        sinks.Remove(second);
        sinks.Add([&](int m) { calls.push_back("added " + std::to_string(m)); });
    });
    second = sinks.Add([&](int n) { calls.push_back("second " + std::to_string(n)); });
    sinks.Call(1);
    EXPECT_EQ(calls, (Lines{"first 1", "second 1"}));
    calls.clear();
    sinks.Call(2);
    EXPECT_EQ(calls, (Lines{"first 2", "added 2"}));
}

TEST(SinkListTest, ANestedCallFromASinkCompletesBeforeTheOuterCallGoesOn) {
    engine::SinkList<int> sinks;
    Lines calls;
    sinks.Add([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        if (depth < 3) {
            sinks.Call(depth + 1);
        }
    });
    // Enough sinks that each nested snapshot outgrows the room the outer ones had.
    for (int i = 0; i < 40; ++i) {
        sinks.Add([&](int depth) {
            if (depth == 0) {
                calls.push_back("b");
            }
        });
    }
    sinks.Call(0);
    Lines expected{"a0", "a1", "a2", "a3"};
    expected.insert(expected.end(), 40, "b");
    EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace nftest
