// The language tables: which language a locale or a setting picks, a missing key, formats,
// a keyed label following a change of language; and fitting a label's text to its box.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Texts.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::TextLayout;
using engine::Texts;

TEST(TextsTest, TheLanguageALocaleOrASettingPicks) {
    struct Case {
        const char* locale;
        const char* setting;
        const char* language;
    };
    // The language part of the locale decides under "auto", whatever region, encoding or modifier
    // follows it, and anything but Chinese gives English here. An explicit setting beats the
    // locale. An unknown setting gives English even on a Chinese system: it does not fall back to
    // the locale.
    const Case cases[] = {
        {"zh_CN.UTF-8", "auto", "zh"}, {"zh-TW", "auto", "zh"},     {"en_GB@euro", "auto", "en"},
        {"fr_FR.UTF-8", "auto", "en"}, {"C", "auto", "en"},         {"", "auto", "en"},
        {"zh_CN.UTF-8", "en", "en"},   {"en_US.UTF-8", "zh", "zh"}, {"zh_CN", "klingon", "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " / " + c.setting);
        // A fresh engine for each case keeps the language picked by one from carrying over to the
        // next.
        TestEngine t;
        Texts& texts = Texts::Of(*t);
        texts.SetSystemLanguage(c.locale);
        texts.Use(c.setting);
        EXPECT_EQ(texts.Language(), c.language);
    }
}

TEST(TextsTest, AMissingKeyShowsItselfWithOneErrorLine) {
    TestEngine t;
    Texts& texts = Texts::Of(*t);
    // Capturing starts before the first lookup, because only that one logs; the second Get of the
    // same key must stay silent.
    engine::LogCapture log;
    EXPECT_EQ(texts.Get("no.such.key"), "no.such.key");
    EXPECT_EQ(texts.Get("no.such.key"), "no.such.key");
    EXPECT_EQ(log.errors.size(), 1u);
    // Find reports a missing key as null, where Get returns the key itself as text to show.
    EXPECT_EQ(texts.Find("no.such.key"), nullptr);
    EXPECT_EQ(texts.Format("run.result", {"3", "498"}), "NIGHT 3 \u00b7 498 KILLS");
    EXPECT_EQ(texts.Format("hud.zombies_left", 12), "ZOMBIES LEFT 12");
}

TEST(TextsTest, AKeyedLabelFollowsTheLanguage) {
    TestEngine t;
    engine::Label* label = nullptr;
    t.LoadScene("Keyed", [&](engine::Scene& s) {
        auto& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& object = s.CreateObject("Label", &canvas.transform());
        object.AddComponent<engine::RectTransform>();
        label = &object.AddComponent<engine::Label>();
        label->textKey = "start.play";
        // Must be gone once LoadScene returns: the text is then the entry for textKey, before the
        // test has stepped a frame itself.
        label->text = "placeholder";
    });
    EXPECT_EQ(label->text, "PLAY");
    Texts::Of(*t).Use("zh");
    // The label is read again only after a frame has run with the new language.
    t.Step();
    EXPECT_EQ(label->text, "\u5f00\u59cb");
    Texts::Of(*t).Use("en");
    t.Step();
    EXPECT_EQ(label->text, "PLAY");
}

TEST(TextsTest, ATableMustBeAFlatObjectOfTexts) {
    std::map<std::string, std::string, std::less<>> out;
    std::string error;
    EXPECT_TRUE(Texts::Parse(R"({"a": "A", "b.c": "B"})", out, error));
    EXPECT_EQ(out.size(), 2u);
    // In turn: an array at the root, a number as a value, a nested object, and JSON that breaks
    // off.
    for (const char* bad : {"[1]", R"({"a": 1})", R"({"a": {"b": "c"}})", "{"}) {
        SCOPED_TRACE(bad);
        out.clear();
        EXPECT_FALSE(Texts::Parse(bad, out, error));
        EXPECT_FALSE(error.empty());
    }
}

// Every character is half its size wide; CJK ones (three bytes) a whole size.
float Measure(std::string_view text, const engine::TextStyle& style) {
    float width = 0.0f;
    // No increment here, since the step depends on the character: the body moves on by its full
    // byte length.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // In UTF-8 a lead byte from 0xE0 starts a character of three bytes or more. Three is the
        // longest this function steps over, which covers the ASCII and CJK texts measured below.
        const bool wide = lead >= 0xE0;
        width += wide ? style.size : 0.5f * style.size;
        i += wide ? 3 : (lead >= 0xC0 ? 2 : 1);
    }
    return width;
}

// Joins the runs of each line and drops their styles, so that a layout can be compared with plain
// strings.
std::vector<std::string> Plain(const std::vector<engine::TextLine>& lines) {
    std::vector<std::string> out;
    for (const engine::TextLine& line : lines) {
        std::string text;
        for (const engine::TextRun& run : line) {
            text += run.text;
        }
        out.push_back(text);
    }
    return out;
}

TEST(TextLayoutTest, WrapsBetweenWordsAndShrinksWhatStillDoesNotFit) {
    const auto lines = [](const char* text) {
        return engine::RichText::Parse(text, engine::TextStyle{{}, 20.0f, false}, false);
    };
    // 20-unit text: 10 units a character.
    struct Case {
        const char* what;
        const char* text;
        engine::Vec2 box;
        bool wrap;
        bool fit;
        std::vector<std::string> expected;
        float scale;
    };
    // At scale 1 a line is 20 high. "THE CITY" is 8 * 10 = 80 wide and fits in 90, while adding "
    // FELL" makes 130. Four lines need 80, so a height of 40 gives scale 0.5. In the case that
    // wraps and then shrinks, "AAAA BBBB" is exactly 90 wide, and two lines of 20 in a height of
    // 30 give 0.75. A Chinese character is 20 wide, so two fill a box of 40.
    const Case cases[] = {
        {"fits as it is", "ONE TWO", {100, 40}, true, true, {"ONE TWO"}, 1.0f},
        {"wraps at the space", "THE CITY FELL", {90, 100}, true, false, {"THE CITY", "FELL"}, 1.0f},
        {"a long word keeps its line",
         "ABCDEFGHIJKL",
         {50, 100},
         true,
         false,
         {"ABCDEFGHIJKL"},
         1.0f},
        {"shrinks to the width", "ABCDEFGHIJ", {50, 100}, false, true, {"ABCDEFGHIJ"}, 0.5f},
        {"shrinks to the height", "A\nB\nC\nD", {100, 40}, false, true, {"A", "B", "C", "D"}, 0.5f},
        {"wraps, then shrinks",
         "AAAA BBBB CCCC DDDD",
         {90, 30},
         true,
         true,
         {"AAAA BBBB", "CCCC DDDD"},
         0.75f},
        {"Chinese breaks anywhere",
         "\u4e00\u4e8c\u4e09\u56db",
         {40, 100},
         true,
         false,
         {"\u4e00\u4e8c", "\u4e09\u56db"},
         1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // `fit` allows shrinking. Without it the scale stays 1 even when a word is wider than the
        // box, as with the 120-unit word in a box of 50.
        const TextLayout::Result result =
            TextLayout::Fit(lines(c.text), c.box, c.wrap, c.fit, 20.0f, Measure);
        EXPECT_EQ(Plain(result.lines), c.expected);
        EXPECT_NEAR(result.scale, c.scale, 0.01f);
    }
}

}  // namespace
}  // namespace nftest
