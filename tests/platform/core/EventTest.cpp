// Multicast events: subscription order, removal of one matching subscription, snapshots
// during a raise, and subscribers that are gone.

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Event.h"

namespace nftest {
namespace {

// Drives engine::Event<int> with listeners that write into a log owned by the test, so the order
// and the receivers of a raise can be compared as one list of strings. Each entry is a label
// followed by the damage number, which tells apart the raises within a test. The log is declared
// before the listeners because they keep a pointer to it.
struct Listener : engine::Object {
    explicit Listener(std::vector<std::string>& log, std::string name)
        : calls(&log), label(std::move(name)) {}
    void OnHit(int damage) { calls->push_back(label + std::to_string(damage)); }
    void OnOther(int damage) { calls->push_back(label + "other" + std::to_string(damage)); }
    std::vector<std::string>* calls;
    std::string label;
};

TEST(EventTest, RaisesInOrderAndUnsubscribesOneMatchingSubscription) {
    std::vector<std::string> log;
    Listener a(log, "a");
    Listener b(log, "b");
    engine::Event<int> hit;
    hit.Raise(1);  // nobody listens: nothing happens
    hit.Subscribe(a, &Listener::OnHit);
    hit.Subscribe(b, &Listener::OnHit);
    hit.Subscribe(a, &Listener::OnOther);
    // The same object and method a second time is a separate subscription, so this listener is
    // called twice for one raise.
    hit.Subscribe(a, &Listener::OnHit);
    hit.Raise(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a5", "b5", "aother5", "a5"}));

    log.clear();
    hit.Unsubscribe(a, &Listener::OnHit);  // the earliest of the two
    hit.Raise(2);
    // Taking the first entry from a, b, aother, a leaves b, aother, a; had the last one gone, a2
    // would lead the log.
    EXPECT_EQ(log, (std::vector<std::string>{"b2", "aother2", "a2"}));

    log.clear();
    hit.UnsubscribeAll(&a);
    hit.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"b3"}));
}

TEST(EventTest, ARaiseWalksASnapshotAndSkipsSubscribersThatAreGone) {
    std::vector<std::string> log;
    std::optional<Listener> gone;
    gone.emplace(log, "gone");
    Listener stays(log, "stays");
    engine::Event<int> hit;
    hit.Subscribe(*gone, &Listener::OnHit);
    hit.Subscribe(stays, [&](int damage) {
        log.push_back("lambda" + std::to_string(damage));
        hit.Subscribe(stays, &Listener::OnHit);  // joins from the next raise on
    });
    // The listener is destroyed while its subscription is still in the list, so the raise has to
    // notice that by itself.
    gone.reset();
    hit.Raise(7);
    EXPECT_EQ(log, (std::vector<std::string>{"lambda7"}));
    log.clear();
    hit.Raise(8);
    EXPECT_EQ(log, (std::vector<std::string>{"lambda8", "stays8"}));
}

TEST(EventTest, HandlersRemovedDuringARaiseAreStillCalledByItAndNestedRaisesSeeTheirOwnList) {
    std::vector<std::string> log;
    Listener a(log, "a");
    Listener b(log, "b");
    engine::Event<int> hit;
    hit.Subscribe(a, [&](int damage) {
        log.push_back("first" + std::to_string(damage));
        if (damage == 1) {
            hit.UnsubscribeAll(&b);
            hit.Raise(2);  // nested: b is gone for it
        }
    });
    hit.Subscribe(b, &Listener::OnHit);
    hit.Subscribe(a, &Listener::OnHit);
    hit.Raise(1);
    // The outer raise holds first, b and a. Its first handler removes b and raises 2, which
    // reaches first and a; then the outer one goes on with b1 and a1 from its own snapshot.
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "first2", "a2", "b1", "a1"}));
    log.clear();
    hit.Raise(3);
    EXPECT_EQ(log, (std::vector<std::string>{"first3", "a3"}));
}

}  // namespace
}  // namespace nftest
