/*
 * Takes the label's text from the language tables when it has a key, and turns it into styled runs
 * on request instead of filling a mesh.
 */
#include "platform/ui/Label.h"

#include "platform/ui/Texts.h"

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
    v("wrap", wrap);
    v("fit", fit);
    v("textKey", textKey);
}

void Label::OnEnable() {
    RefreshText();
}

void Label::RefreshText() {
    if (textKey.empty()) {
        return;
    }
    Texts& texts = Texts::Of(engine());
    // While the revision is unchanged the table is not read, so text set directly stays until the
    // next change.
    if (textRevision != texts.Revision()) {
        text = texts.Get(textKey);
        textRevision = texts.Revision();
    }
}

std::vector<TextLine> Label::Lines() const {
    return RichText::Parse(text, TextStyle{color, fontSize, bold}, richText);
}

void Label::OnPopulateMesh(MeshBuilder& mesh) {
    (void)mesh;
}

}  // namespace engine
