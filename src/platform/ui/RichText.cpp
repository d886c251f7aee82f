/*
 * Turns tagged text into lines of styled runs in one left-to-right scan. Parse keeps a list of the
 * open tags and hands each possible tag to ParseTag, which returns either a fully checked tag or
 * nothing, in which case the characters stay text. Each piece's style is worked out afresh from
 * the base style and the open tags. Strip reuses Parse, so both agree on what counts as a tag.
 */
#include "platform/ui/RichText.h"
#include "platform/core/NumberText.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace engine {
namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    float size = 0.0f;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// Reads the text between the angle brackets; anything not understood in full gives nullopt, so
// Parse shows it as typed. Names ignore case, and a closing tag may not carry a value:
// "/color=red" is refused.
std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t eq = body.find('=');
    const std::string name = Lower(body.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? "" : body.substr(eq + 1);
    if (name == "b" || name == "i") {
        if (eq != std::string_view::npos) {
            return std::nullopt;
        }
        tag.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return tag;
    }
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (tag.closing) {
            return eq == std::string_view::npos ? std::optional<Tag>(tag) : std::nullopt;
        }
        std::string_view v = value;
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') {
            v = v.substr(1, v.size() - 2);
        }
        if (!RichText::ParseColor(v, tag.color)) {
            return std::nullopt;
        }
        return tag;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) {
            return eq == std::string_view::npos ? std::optional<Tag>(tag) : std::nullopt;
        }
        float size = 0.0f;
        const auto [end, error] = FromChars(value.data(), value.data() + value.size(), size);
        // The number must use up the whole value, so "24px" is refused, and the negated test
        // rejects NaN along with zero and negatives.
        if (error != std::errc() || end != value.data() + value.size() || !(size > 0.0f)) {
            return std::nullopt;
        }
        tag.size = size;
        return tag;
    }
    return std::nullopt;
}

}  // namespace

bool RichText::ParseColor(std::string_view value, Color& out) {
    static constexpr std::pair<std::string_view, Color> kNames[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.65f, 0, 1}},
    };
    const std::string lower = Lower(value);
    for (const auto& [name, color] : kNames) {
        if (lower == name) {
            out = color;
            return true;
        }
    }
    if (value.empty() || value[0] != '#') {
        return false;
    }
    const std::string_view hex = value.substr(1);
    // Checks the digits first, since HexDigit's -1 would otherwise slip into the arithmetic below.
    for (char c : hex) {
        if (HexDigit(c) < 0) {
            return false;
        }
    }
    auto byte = [&](std::size_t i) {
        return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f;
    };
    // A single digit over 15 equals the digit doubled over 255: the 8 in #f80 gives 8/15, the same
    // as 136/255.
    if (hex.size() == 3) {
        out = {HexDigit(hex[0]) / 15.0f, HexDigit(hex[1]) / 15.0f, HexDigit(hex[2]) / 15.0f, 1.0f};
        return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
        out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
        return true;
    }
    return false;
}

std::vector<TextLine> RichText::Parse(std::string_view text, const TextStyle& base, bool rich) {
    std::vector<TextLine> lines(1);
    std::vector<Tag> open;
    // Later tags override earlier ones: with size=30 then size=20 open the size is 20, and closing
    // the inner one brings back 30. Italic changes nothing here, but stays in `open` so that its
    // closing tag finds a match.
    auto current = [&]() {
        TextStyle style = base;
        for (const Tag& t : open) {
            if (t.kind == TagKind::Bold) {
                style.bold = true;
            } else if (t.kind == TagKind::Color) {
                style.color = t.color;
            } else if (t.kind == TagKind::Size) {
                style.size = t.size;
            }
        }
        return style;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        const TextStyle style = current();
        TextLine& line = lines.back();
        // Text in the same style as the last run extends it, so italic tags do not split a run.
        if (!line.empty() && line.back().style == style) {
            line.back().text += piece;
        } else {
            line.push_back({std::string(piece), style});
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            // Open tags are kept, so a style carries on over the line break.
            lines.emplace_back();
            ++i;
            continue;
        }
        if (rich && c == '<') {
            const std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                if (auto tag = ParseTag(text.substr(i + 1, close - i - 1))) {
                    if (!tag->closing) {
                        open.push_back(*tag);
                        i = close + 1;
                        continue;
                    }
                    // A closing tag ends the latest open tag of its kind.
                    for (auto it = open.rbegin(); it != open.rend(); ++it) {
                        if (it->kind == tag->kind) {
                            // A reverse iterator's base() points one past its element, so the next
                            // one's base() is the element itself. The erase invalidates `it`, so
                            // the loop must stop here.
                            open.erase(std::next(it).base());
                            i = close + 1;
                            // Emptying `tag` signals that a match was found; if it is still set,
                            // the closing tag falls through and is shown as text.
                            tag.reset();
                            break;
                        }
                    }
                    if (!tag) {
                        continue;
                    }
                }
            }
        }
        // Starts past i so that a '<' not accepted as a tag is taken as plain text and the scan
        // moves on.
        std::size_t end = i + 1;
        while (end < text.size() && text[end] != '\n' && !(rich && text[end] == '<')) {
            ++end;
        }
        append(text.substr(i, end - i));
        i = end;
    }
    return lines;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    const auto lines = Parse(text, TextStyle{}, true);
    // Puts back the line breaks Parse consumed, between lines only; a trailing one survives
    // because Parse ends with an empty line.
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) {
            out += '\n';
        }
        for (const TextRun& run : lines[l]) {
            out += run.text;
        }
    }
    return out;
}

}  // namespace engine
