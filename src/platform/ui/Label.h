#pragma once
// A text label in its rectangle: plain, or rich text with <b>, <color=...> and <size=...>
// tags (see RichText), aligned in the rectangle, one line per '\n'; with `wrap` a line too
// wide for the rectangle breaks between words (anywhere in Chinese text), and with `fit` text
// still too large for the rectangle is drawn smaller until it fits. Drawn with DejaVu Sans
// (bold for <b> or `bold`), Chinese and other CJK text with a CJK font, optionally outlined.
// A label with a textKey shows that key's text in the current language (Texts). Labels do
// not take pointer presses unless raycastTarget is set.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace engine {

enum class TextAnchor : std::int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Label : public Graphic {
    NF_COMPONENT(Label)
  public:
    Label() { raycastTarget = false; }

    std::string text;
    float fontSize = 24.0f;
    bool bold = false;
    bool richText = true;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // A rim drawn around every glyph so text stays legible over any background; UI units
    // (0 = none).
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    bool wrap = false;
    bool fit = false;
    // A key of the language tables; empty: `text` is shown as set.
    std::string textKey;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    // Takes the textKey's text when the language's table changed since it last did.
    void RefreshText();

    // The text as styled lines (tags applied when richText is on).
    std::vector<TextLine> Lines() const;
    // Text is drawn from Lines(), not from a mesh.
    void OnPopulateMesh(MeshBuilder& mesh) override;

  private:
    int textRevision = -1;  // the Texts revision the text was taken from
};

}  // namespace engine
