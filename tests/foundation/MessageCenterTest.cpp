/*
 * Covers MessageCenter, a static hub where callbacks are subscribed under a target object and a
 * message name. A post runs the matching callbacks at once, inside the poster's call and in
 * subscription order, with a payload pointer that is null when no data was given. Each post works
 * from the subscriptions present when it began, so changes made by a callback take effect from the
 * next post. Posts also emit trace records, and a last test checks the notification name
 * constants.
 */
#include "foundation/MessageCenter.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/NotificationDef.h"
#include "platform/core/Object.h"
#include "platform/core/Trace.h"

namespace {

using Quorvel::MessageCenter;
using Quorvel::MessageEvent;
using Quorvel::MessageObject;
using Strings = std::vector<std::string>;

constexpr const char* N = "TEST_NOTIFICATION_N";
constexpr const char* M = "TEST_NOTIFICATION_M";

class MessageCenterTest : public testing::Test {
  protected:
    // Subscriptions are held outside the fixture while the recorders keep a pointer to it, so the
    // three targets are cleared before the fixture goes away.
    void TearDown() override {
        for (const engine::Object* target : {&a, &b, &c}) {
            MessageCenter::RemoveAllObservers(*target);
        }
    }

    // Builds a callback that ignores the payload and appends its label to calls, so the order of
    // calls can be compared as a list. The label is captured by value because the callback
    // outlives this call.
    MessageEvent Record(std::string label) {
        return [this, label](const MessageObject* /*data*/) { calls.push_back(label); };
    }

    // These objects serve only as identities to subscribe and remove by.
    engine::Object a, b, c;
    Strings calls;
};

TEST_F(MessageCenterTest, CallsExactNameSubscribersInSubscriptionOrder) {
    MessageCenter::AddMessageObserver(a, N, Record("A"));
    MessageCenter::AddMessageObserver(b, M, Record("B"));
    MessageCenter::AddMessageObserver(c, N, Record("C"));

    MessageCenter::PostMessage(N);
    EXPECT_EQ(calls, (Strings{"A", "C"}));
    calls.clear();
    // Names match exactly: another case, a mere prefix and an unknown name all reach nobody, and
    // none of them is an error.
    MessageCenter::PostMessage("test_notification_n");
    MessageCenter::PostMessage("TEST_NOTIFICATION");
    MessageCenter::PostMessage("NOBODY_LISTENS");
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageCenterTest, PassesThePayloadOrNone) {
    std::vector<std::optional<MessageObject>> received;
    // Copies the payload during the callback, so the checks below do not depend on the pointer
    // after the post has returned. An empty optional records a null pointer.
    MessageCenter::AddMessageObserver(a, N, [&received](const MessageObject* data) {
        received.push_back(data != nullptr ? std::optional(*data) : std::nullopt);
    });
    MessageObject message;
    EXPECT_EQ(message.nParameter, -1);
    EXPECT_EQ(message.nParameter2, -1);
    EXPECT_EQ(message.fParameter, -1.0f);
    EXPECT_EQ(message.fParameter2, -1.0f);
    EXPECT_FALSE(message.bParameter);
    message.nParameter = 3;
    message.fParameter = 0.5f;

    MessageCenter::PostMessageWithData(N, message);
    MessageCenter::PostMessage(N);
    ASSERT_EQ(received.size(), 2u);
    ASSERT_TRUE(received[0]);
    EXPECT_EQ(received[0]->nParameter, 3);
    EXPECT_EQ(received[0]->fParameter, 0.5f);
    // A field the poster leaves alone arrives with its default of -1, so a listener can tell it
    // from a set value only if -1 is never sent on purpose.
    EXPECT_EQ(received[0]->fParameter2, -1.0f);
    EXPECT_FALSE(received[1]);
}

TEST_F(MessageCenterTest, SubscriptionAddedDuringAPostRunsFromTheNextPost) {
    bool added = false;
    MessageCenter::AddMessageObserver(a, N, [&](const MessageObject*) {
        calls.push_back("A");
        // Without this flag the second post would subscribe B once more.
        if (!added) {
            added = true;
            MessageCenter::AddMessageObserver(b, N, Record("B"));
        }
    });
    MessageCenter::PostMessage(N);
    EXPECT_EQ(calls, (Strings{"A"}));
    MessageCenter::PostMessage(N);
    EXPECT_EQ(calls, (Strings{"A", "A", "B"}));
}

// A removal does not reach into a delivery already under way. Code that unsubscribes a listener
// from within a callback must expect that listener to run once more in the same post.
TEST_F(MessageCenterTest, SubscriptionRemovedDuringAPostIsStillCalledByThatPost) {
    MessageCenter::AddMessageObserver(a, N, [&](const MessageObject*) {
        calls.push_back("A");
        MessageCenter::RemoveAllObservers(c);
    });
    MessageCenter::AddMessageObserver(c, N, Record("C"));
    MessageCenter::PostMessage(N);
    EXPECT_EQ(calls, (Strings{"A", "C"}));
    MessageCenter::PostMessage(N);
    EXPECT_EQ(calls, (Strings{"A", "C", "A"}));
}

// The subscriptions of a lie between those of b and c, so the result also shows that removal keeps
// the order of the remaining ones.
TEST_F(MessageCenterTest, RemoveAllObserversDropsEveryNameOfThatTargetOnly) {
    MessageCenter::AddMessageObserver(b, N, Record("B1"));
    MessageCenter::AddMessageObserver(a, N, Record("A-N"));
    MessageCenter::AddMessageObserver(c, N, Record("C"));
    MessageCenter::AddMessageObserver(a, M, Record("A-M"));
    MessageCenter::AddMessageObserver(b, N, Record("B2"));

    MessageCenter::RemoveAllObservers(a);
    MessageCenter::PostMessage(N);
    MessageCenter::PostMessage(M);
    EXPECT_EQ(calls, (Strings{"B1", "C", "B2"}));

    // Removing a target that never subscribed is allowed and changes nothing.
    engine::Object stranger;
    MessageCenter::RemoveAllObservers(stranger);
    calls.clear();
    MessageCenter::PostMessage(N);
    EXPECT_EQ(calls, (Strings{"B1", "C", "B2"}));
}

// Nothing filters out repeats: an object that subscribes twice under one name is called twice per
// post until it is removed.
TEST_F(MessageCenterTest, DuplicateSubscriptionRunsTwiceAndGoesWithOneRemoval) {
    const MessageEvent callback = Record("A");
    MessageCenter::AddMessageObserver(a, N, callback);
    MessageCenter::AddMessageObserver(a, N, callback);
    MessageCenter::PostMessage(N);
    EXPECT_EQ(calls, (Strings{"A", "A"}));
    MessageCenter::RemoveAllObservers(a);
    MessageCenter::PostMessage(N);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(MessageCenterTest, NestedPostCompletesBeforeTheOuterDeliveryGoesOn) {
    MessageCenter::AddMessageObserver(a, N, [&](const MessageObject*) {
        calls.push_back("A");
        MessageCenter::PostMessage(M);
    });
    // Enough subscribers under M that the nested delivery outgrows the room the outer one
    // had: the outer walk must still reach C.
    for (int i = 0; i < 64; ++i) {
        MessageCenter::AddMessageObserver(b, M, Record("B"));
    }
    MessageCenter::AddMessageObserver(c, N, Record("C"));
    MessageCenter::PostMessage(N);
    // The callback of A posts M before it returns, so all 64 B calls come between A and C, 66
    // calls in total.
    Strings expected{"A"};
    expected.insert(expected.end(), 64, "B");
    expected.push_back("C");
    EXPECT_EQ(calls, expected);
}

// The center does not catch a callback's exception. C, subscribed after the failing listener, is
// skipped, and the poster has to deal with the error.
TEST_F(MessageCenterTest, CallbackErrorEndsTheDeliveryAndReachesThePoster) {
    MessageCenter::AddMessageObserver(
        a, N, [](const MessageObject*) { throw std::runtime_error("listener failed"); });
    MessageCenter::AddMessageObserver(c, N, Record("C"));
    EXPECT_THROW(MessageCenter::PostMessage(N), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(MessageCenterTest, UnnamedOrDestroyedSubscribersAreNeverCalled) {
    // An empty name never gets a delivery, not even from a post with the same empty name.
    MessageCenter::AddMessageObserver(a, "", Record("unnamed"));
    MessageCenter::PostMessage("");
    {
        // Destroyed at the end of the block without unsubscribing. The later post must skip it and
        // still reach B.
        engine::Object forgetful;
        MessageCenter::AddMessageObserver(forgetful, N, Record("destroyed"));
    }
    MessageCenter::AddMessageObserver(b, N, Record("B"));
    MessageCenter::PostMessage(N);
    EXPECT_EQ(calls, (Strings{"B"}));
}

// Nobody subscribes in this test, so the records come from posting itself and not from a delivery.
TEST_F(MessageCenterTest, EveryPostEmitsATraceRecord) {
    std::vector<engine::TraceRecord> records;
    const int sink =
        engine::Trace::AddSink([&](const engine::TraceRecord& r) { records.push_back(r); });
    MessageObject message;
    message.nParameter = 2;
    message.fParameter2 = 4.0f;
    message.bParameter = true;
    MessageCenter::PostMessageWithData(N, message);
    MessageCenter::PostMessage(M);
    // Removed before the assertions, since a failing ASSERT leaves the function at once and would
    // let the sink write to a records vector that is gone.
    engine::Trace::RemoveSink(sink);

    ASSERT_EQ(records.size(), 2u);
    using Fields = std::vector<std::pair<std::string, engine::TraceValue>>;
    EXPECT_EQ(records[0].type, "post");
    // The list is compared in order, so the sequence of the payload fields is part of what is
    // fixed here. A post without data carries the name alone.
    EXPECT_EQ(records[0].fields, (Fields{{"name", std::string(N)},
                                         {"nParameter", 2},
                                         {"nParameter2", -1},
                                         {"fParameter", -1.0},
                                         {"fParameter2", 4.0},
                                         {"bParameter", true}}));
    EXPECT_EQ(records[1].type, "post");
    EXPECT_EQ(records[1].fields, (Fields{{"name", std::string(M)}}));
}

TEST(NotificationDefNames, EachValueIsItsIdentifier) {
// Uses the argument twice, as the constant and, through #, as its own spelling, so a value
// mistyped or copied from a neighbour fails. Constants not listed below are not checked.
#define EXPECT_NAME_IS_ITS_VALUE(name) EXPECT_EQ(NotificationDef::name, #name)
    EXPECT_NAME_IS_ITS_VALUE(NOTIFICATION_ON_WAVE_PREPARE_BEGIN);
    EXPECT_NAME_IS_ITS_VALUE(NOTIFICATION_ON_WAVE_PREPARE_UPDATE);
    EXPECT_NAME_IS_ITS_VALUE(NOTIFICATION_ON_WAVE_PREPARE_END);
    EXPECT_NAME_IS_ITS_VALUE(NOTIFICATION_ON_PLAYER_DAMAGE);
    EXPECT_NAME_IS_ITS_VALUE(NOTIFICATION_ON_PLAYER_DEATH);
    EXPECT_NAME_IS_ITS_VALUE(NOTIFICATION_ON_CALL_AIR_FORCE);
    EXPECT_NAME_IS_ITS_VALUE(NOTIFICATION_ON_EXIT_AIR_FORCE);
    EXPECT_NAME_IS_ITS_VALUE(NOTIFICATION_ON_OPEN_SHOP_PANEL);
#undef EXPECT_NAME_IS_ITS_VALUE
}

}  // namespace
