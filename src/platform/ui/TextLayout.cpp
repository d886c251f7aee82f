/*
 * Breaks styled lines to a width and shrinks them to a box, keeping no state between calls. Fit
 * has Wrap break the lines, measures the outcome, derives a scale from it and wraps the source
 * lines again at the width that scale opens up. Wrap cuts a line into pieces with Split and
 * rebuilds it piece by piece through Append.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace engine {
namespace {

// Bytes of the UTF-8 character starting at `lead`.
std::size_t CharLength(unsigned char lead) {
    // Tested from the longest lead down, so 0xE4 gives 3. A stray continuation byte counts as 1,
    // which keeps Split moving forward.
    if (lead >= 0xF0) {
        return 4;
    }
    if (lead >= 0xE0) {
        return 3;
    }
    return lead >= 0xC0 ? 2 : 1;
}

// CJK ideographs, kana, hangul and their punctuation: a line may break before any of them.
bool BreaksAnywhere(std::string_view ch) {
    if (ch.size() < 3) {
        return false;
    }
    const auto b0 = static_cast<unsigned char>(ch[0]);
    const auto b1 = static_cast<unsigned char>(ch[1]);
    // For the bytes E4 B8 AD this gives 0x4000 + 0xE00 + 0x2D = 0x4E2D, an ideograph.
    const std::uint32_t cp =
        ((b0 & 0x0Fu) << 12u) | ((b1 & 0x3Fu) << 6u) | (static_cast<unsigned char>(ch[2]) & 0x3Fu);
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

struct Piece {
    std::string text;
    TextStyle style;
    bool space = false;  // a run of spaces: dropped at a break
    bool alone = false;  // a CJK character: a word of its own
};

// The line as words, spaces and CJK characters, each with its run's style.
std::vector<Piece> Split(const TextLine& line) {
    std::vector<Piece> pieces;
    for (const TextRun& run : line) {
        const std::string& s = run.text;
        std::size_t i = 0;
        while (i < s.size()) {
            // Capped at the end of the run, so a character cut short there does not reach past the
            // string.
            const std::size_t len =
                std::min(CharLength(static_cast<unsigned char>(s[i])), s.size() - i);
            const std::string_view ch(s.data() + i, len);
            const bool space = ch == " ";
            const bool alone = BreaksAnywhere(ch);
            // A change of style inside a word starts a new piece, and Wrap may break between the
            // two.
            const bool joins = !pieces.empty() && !alone && !pieces.back().alone &&
                               pieces.back().space == space && pieces.back().style == run.style;
            if (joins) {
                pieces.back().text.append(ch);
            } else {
                pieces.push_back({std::string(ch), run.style, space, alone});
            }
            i += len;
        }
    }
    return pieces;
}

void Append(TextLine& line, const Piece& piece) {
    if (!line.empty() && line.back().style == piece.style) {
        line.back().text += piece.text;
    } else {
        line.push_back({piece.text, piece.style});
    }
}

}  // namespace

float TextLayout::LineWidth(const TextLine& line, const Measure& measure) {
    float width = 0.0f;
    for (const TextRun& run : line) {
        width += measure(run.text, run.style);
    }
    return width;
}

float TextLayout::LineHeight(const TextLine& line, float emptyLineHeight) {
    if (line.empty()) {
        return emptyLineHeight;
    }
    float height = 0.0f;
    for (const TextRun& run : line) {
        height = std::max(height, run.style.size);
    }
    return height;
}

std::vector<TextLine> TextLayout::Wrap(const std::vector<TextLine>& lines, float width,
                                       const Measure& measure) {
    std::vector<TextLine> out;
    for (const TextLine& line : lines) {
        // A line that fits keeps its runs and spaces as they are.
        if (LineWidth(line, measure) <= width) {
            out.push_back(line);
            continue;
        }
        TextLine current;
        float used = 0.0f;
        std::vector<Piece> pending;  // spaces waiting for the next word
        float pendingWidth = 0.0f;
        for (const Piece& piece : Split(line)) {
            const float w = measure(piece.text, piece.style);
            // Whether spaces count is known only at the next word, so those ending a line are
            // never added.
            if (piece.space) {
                pending.push_back(piece);
                pendingWidth += w;
                continue;
            }
            // The first word is taken whatever its width, so no empty line comes before it. With
            // width 100, used 60, spaces of 5 and a word of 40, 105 is too wide: the word starts
            // the next line and the spaces are dropped.
            if (!current.empty() && used + pendingWidth + w > width) {
                out.push_back(std::move(current));
                current = {};
                used = 0.0f;
            } else {
                for (const Piece& space : pending) {
                    Append(current, space);
                }
                used += pendingWidth;
            }
            pending.clear();
            pendingWidth = 0.0f;
            Append(current, piece);
            used += w;
        }
        out.push_back(std::move(current));
    }
    return out;
}

TextLayout::Result TextLayout::Fit(const std::vector<TextLine>& lines, Vec2 box, bool wrap,
                                   bool fit, float emptyLineHeight, const Measure& measure) {
    Result result;
    result.lines = wrap && box.x > 0.0f ? Wrap(lines, box.x, measure) : lines;
    if (!fit || box.x <= 0.0f || box.y <= 0.0f) {
        return result;
    }
    // Shrinking makes room for more words on a line, so a wrapped text is wrapped again at
    // the width the smaller text has; a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        float width = 0.0f;
        float height = 0.0f;
        for (const TextLine& line : result.lines) {
            width = std::max(width, LineWidth(line, measure));
            height += LineHeight(line, emptyLineHeight);
        }
        // Measured unscaled: text 200 by 50 in a box of 100 by 40 gives min(1, 0.5, 0.8) = 0.5.
        // The 1 keeps small text from growing.
        const float scale = std::min(
            {1.0f, width > 0.0f ? box.x / width : 1.0f, height > 0.0f ? box.y / height : 1.0f});
        // A later round counts only if it shrinks the text by more than a thousandth; after 0.5, a
        // round that gives 0.7 ends the loop and 0.5 stays.
        if (scale >= result.scale * 0.999f && round > 0) {
            break;
        }
        result.scale = std::min(result.scale, scale);
        if (!wrap || result.scale >= 1.0f) {
            break;
        }
        // Starts from the source lines, so breaks made for larger text do not stay; at scale 0.5 a
        // box of 100 takes lines of 200.
        result.lines = Wrap(lines, box.x / result.scale, measure);
    }
    return result;
}

}  // namespace engine
