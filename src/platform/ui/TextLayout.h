#pragma once
// Fits a label's styled lines into its rectangle: with `wrap` a line wider than the box
// breaks between words (and between any two CJK characters, which need no spaces), the
// space at a break dropped; with `fit` text still wider or taller than the box is scaled
// down until it fits. Sizes are UI units; widths come from a measure the caller supplies
// (the renderer's fonts), so the layout itself needs no font.

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/RichText.h"

namespace engine {

class TextLayout {
  public:
    // The width of `text` drawn in `style`, UI units.
    using Measure = std::function<float(std::string_view text, const TextStyle& style)>;

    struct Result {
        std::vector<TextLine> lines;
        float scale = 1.0f;  // multiplies every run's size; <= 1
    };

    // `emptyLineHeight`: the height of a line without runs (the label's font size).
    static Result Fit(const std::vector<TextLine>& lines, Vec2 box, bool wrap, bool fit,
                      float emptyLineHeight, const Measure& measure);
    // The lines broken to `width`; a single word wider than it keeps a line of its own.
    static std::vector<TextLine> Wrap(const std::vector<TextLine>& lines, float width,
                                      const Measure& measure);
    static float LineWidth(const TextLine& line, const Measure& measure);
    static float LineHeight(const TextLine& line, float emptyLineHeight);
};

}  // namespace engine
