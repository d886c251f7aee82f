#pragma once
// Splits a label's text into lines of styled runs. With rich text on, these tags style the
// text between them and nest: <b>...</b>, <i>...</i> (kept upright: no italic face),
// <color=#RRGGBB>, <color=#RRGGBBAA>, <color=#RGB> or <color=red>...</color>, and
// <size=N>...</size> (N in UI units). A tag that is malformed or not one of these is shown
// as text, and so is a closing tag without its opening one.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct TextStyle {
    Color color;
    float size = 24.0f;
    bool bold = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
};

using TextLine = std::vector<TextRun>;

class RichText {
  public:
    static std::vector<TextLine> Parse(std::string_view text, const TextStyle& base, bool rich);
    // The text without its tags (what a plain reader sees).
    static std::string Strip(std::string_view text);
    // A colour name or #hex value; false when it is neither.
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine
