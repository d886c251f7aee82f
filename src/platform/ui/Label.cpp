/*
 * Supplies a label's text as styled lines and leaves its mesh empty.
 */
#include "platform/ui/Label.h"

namespace engine {

void Label::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v("text", text);
    v("fontSize", fontSize, {.min = 1});
    v("bold", bold);
    v("richText", richText);
    v("alignment", alignment, {.min = 0, .max = 8});
    v("outlineWidth", outlineWidth, {.min = 0});
    v("outlineColor", outlineColor);
}

std::vector<TextLine> Label::Lines() const {
    // The label's own colour, size and weight form the base style handed to the parser.
    return RichText::Parse(text, TextStyle{color, fontSize, bold}, richText);
}

void Label::OnPopulateMesh(MeshBuilder& mesh) {
    (void)mesh;
}

}  // namespace engine
