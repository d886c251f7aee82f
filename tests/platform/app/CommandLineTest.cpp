// The command line: accepted options and the one-line errors for bad ones.

#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

namespace nftest {
namespace {

using engine::CommandLine;

// Feeds argument lists to CommandLine::Parse and checks the resulting options, or the exact text
// of the exception. The first test passes many options in one call, so a value taken by the wrong
// option would show, and the second runs a table with one faulty list per row.
TEST(CommandLineTest, ParsesTheRunnerOptions) {
    const auto options =
        CommandLine::Parse({"--headless", "--frames", "120", "--fixed-dt", "0.0166667", "--seed",
                            "42", "--scene", "Sandbox", "--trace", "t.jsonl", "--screenshot-at",
                            "60:a.png", "--resolution", "1280x720"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 120);
    EXPECT_FLOAT_EQ(*options.fixedDt, 0.0166667f);
    EXPECT_EQ(options.seed, 42u);
    EXPECT_EQ(options.scene, "Sandbox");
    EXPECT_EQ(options.trace, "t.jsonl");
    ASSERT_EQ(options.screenshots.size(), 1u);
    EXPECT_EQ(options.screenshots[0].frame, 60);
    EXPECT_EQ(options.screenshots[0].path, "a.png");
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 720);
}

// The messages are compared whole, so a change of wording in the parser must be made here too.
TEST(CommandLineTest, RefusesBadArgumentsWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The two negative numbers fail differently: --frames reads -3 as a number and refuses its
    // range, while --seed does not accept a sign at all.
    const std::vector<Case> cases = {
        {{"--frames"}, "--frames: missing value"},
        {{"--frames", "ten"}, "--frames: expected a number, got \"ten\""},
        {{"--frames", "-3"}, "--frames: expected a count of 0 or more"},
        {{"--fixed-dt", "0"}, "--fixed-dt: expected seconds in (0, 1]"},
        {{"--seed", "-1"}, "--seed: expected a number, got \"-1\""},
        {{"--scene", "../etc"}, "--scene: expected a scene name such as GameScene"},
        {{"--resolution", "big"}, "--resolution: expected WxH, e.g. 1280x720"},
        {{"--screenshot-at", "12"}, "--screenshot-at: expected FRAME:PATH"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
        {{"--fly"}, "unknown option \"--fly\" (see --help)"},
    };
    for (const Case& c : cases) {
        try {
            CommandLine::Parse(c.args);
            // Records the failure and lets the loop go on to the remaining rows.
            ADD_FAILURE() << "accepted " << c.args[0];
        } catch (const std::invalid_argument& e) {
            // One side is a std::string, so this compares the text and not pointers.
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

}  // namespace
}  // namespace nftest
