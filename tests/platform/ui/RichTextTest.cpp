// Rich-text tags of labels: styles, nesting, lines, and text that only looks like a tag.

#include <gtest/gtest.h>

#include "platform/ui/Label.h"
#include "platform/ui/RichText.h"

namespace nftest {
namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;
using engine::TextStyle;

// Parses marked-up strings into lines of styled runs and turns those into short descriptions that
// can be compared as text. This style is both the starting point for parsing and the reference for
// describing, so a run shows only what its tags changed. The label test then checks that a label
// supplies its own colour and weight as that starting point.
const TextStyle kBase{Color{1, 1, 1, 1}, 24.0f, false};

std::string Describe(const std::vector<engine::TextLine>& lines) {
    std::string out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        out += l > 0 ? "|" : "";
        for (const TextRun& run : lines[l]) {
            // Bold adds "b", another size "s" and its whole number, and another colour "c" and its
            // green channel out of 255. Red therefore reads c0 and green c255; the other channels
            // and the alpha do not appear.
            out +=
                "[" + run.text + (run.style.bold ? " b" : "") +
                (run.style.size != kBase.size ? " s" + std::to_string(int(run.style.size)) : "") +
                (run.style.color != kBase.color
                     ? " c" + std::to_string(int(run.style.color.g * 255))
                     : "") +
                "]";
        }
    }
    return out;
}

TEST(RichTextTest, TagsStyleTheTextBetweenThemAndNest) {
    // Closing a tag returns to the style around it, so "c" is green again after the red "b". A
    // line break ends the run but not the open tag, which is why "four" is still bold. Unknown
    // tags, unmatched closing tags and tags with unreadable values stay in the text.
    const std::pair<const char*, const char*> cases[] = {
        {"WAVE 3", "[WAVE 3]"},
        {"<b>WAVE</b> 3", "[WAVE b][ 3]"},
        {"Kills <color=#00ff00>12</color>", "[Kills ][12 c255]"},
        {"<size=40>GO<b>!</b></size>", "[GO s40][! b s40]"},
        {"<color=#0f0>a<color=red>b</color>c</color>", "[a c255][b c0][c c255]"},
        {"<COLOR=\"#00FF0080\">x</color>", "[x c255]"},
        {"one\ntwo <b>three\nfour</b>", "[one]|[two ][three b]|[four b]"},
        {"a < b and c > d", "[a < b and c > d]"},
        {"<bogus>x</bogus>", "[<bogus>x</bogus>]"},
        {"x</b>y", "[x</b>y]"},
        {"<size=abc>x", "[<size=abc>x]"},
        {"<color=#12345>x", "[<color=#12345>x]"},
        {"筹码不足，<b>请</b>", "[筹码不足，][请 b]"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Describe(RichText::Parse(text, kBase, true)), expected) << text;
    }
}

TEST(RichTextTest, PlainLabelsShowTagsAsTheyAre) {
    EXPECT_EQ(Describe(RichText::Parse("<b>x</b>", kBase, false)), "[<b>x</b>]");
    // The label is used without an engine, scene or canvas, so splitting into lines rests on its
    // own fields.
    engine::Label label;
    label.text = "<color=red>7</color>/30";
    label.color = {0.5f, 0.5f, 0.5f, 1};
    label.bold = true;
    const auto lines = label.Lines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_EQ(lines[0][0].style.color, (Color{1, 0, 0, 1}));
    // After the closing tag the run goes back to the label's grey, not to a fixed default.
    EXPECT_EQ(lines[0][1].style.color, label.color);
    EXPECT_TRUE(lines[0][1].style.bold);
    EXPECT_EQ(RichText::Strip("<b>WAVE</b> <size=9>1</size>"), "WAVE 1");
}

}  // namespace
}  // namespace nftest
