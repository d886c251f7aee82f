// The window's event hub: listener order, consumption, changes from inside a listener, and
// pause reasons.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "platform/render/WindowEvents.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

// Drives engine::WindowEvents with hand-built SDL events and no window. Dispatch calls listeners
// from the lowest order number up, those with equal numbers in the order they were added, and
// stops at the first that returns true, which is then its own result. AddListener returns the id
// that RemoveListener needs, and both may be called while a Dispatch is running.
TEST(WindowEventsTest, ListenersRunByOrderUntilOneConsumes) {
    TestEngine t;
    auto& events = engine::WindowEvents::Of(*t);
    std::vector<std::string> calls;
    events.AddListener(
        [&](const SDL_Event&) {
            calls.push_back("input");
            return false;
        },
        0);
    // Added second, yet -100 puts it ahead of both listeners at 0.
    const int ui = events.AddListener(
        [&](const SDL_Event& e) {
            calls.push_back("ui");
            return e.type == SDL_MOUSEBUTTONDOWN;
        },
        -100);
    events.AddListener(
        [&](const SDL_Event&) {
            calls.push_back("late");
            return false;
        },
        0);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(events.Dispatch(key));
    EXPECT_EQ(calls, (std::vector<std::string>{"ui", "input", "late"}));

    calls.clear();
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    EXPECT_TRUE(events.Dispatch(click));
    EXPECT_EQ(calls, (std::vector<std::string>{"ui"}));

    calls.clear();
    events.RemoveListener(ui);
    EXPECT_FALSE(events.Dispatch(click));
    EXPECT_EQ(calls, (std::vector<std::string>{"input", "late"}));
    EXPECT_FALSE(events.HasWindow());
}

TEST(WindowEventsTest, AListenerMayRemoveItselfAndAddOthers) {
    TestEngine t;
    auto& events = engine::WindowEvents::Of(*t);
    int once = 0;
    int added = 0;
    int id = 0;
    // The listener captures id by reference because AddListener returns the value only after the
    // lambda is built; it is read when the event arrives.
    id = events.AddListener([&](const SDL_Event&) {
        ++once;
        events.RemoveListener(id);
        events.AddListener([&](const SDL_Event&) {
            ++added;
            return false;
        });
        return false;
    });
    SDL_Event e{};
    e.type = SDL_KEYUP;
    events.Dispatch(e);
    // If the first pass had also called the listener added during it, added would now be 2.
    events.Dispatch(e);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(added, 1);  // added during the first event, seen from the second on
}

}  // namespace
}  // namespace nftest
