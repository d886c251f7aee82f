#pragma once
// Layout of a UI element inside its parent's rectangle (the nearest ancestor with a
// RectTransform, or the canvas): anchors as fractions of the parent, the anchored position of
// the pivot relative to the anchors, the size beyond the anchors' span, and the pivot as a
// fraction of the element's own size. On a Canvas's own object the rectangle is the whole
// canvas. Units are the canvas's UI units, y up.

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;

class RectTransform final : public Component {
    NF_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    Vec2 pivot{0.5f, 0.5f};

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;

    // The canvas this element is laid out in (nearest in its parents), or nullptr.
    Canvas* canvas() const;
    // The rectangle in canvas units.
    UiRect CanvasRect() const;
    // The rectangle in local units around the pivot (the pivot is the origin).
    UiRect rect() const;
    // The pivot's position in canvas units.
    Vec2 PivotPosition() const;

  private:
    UiRect ParentRect() const;
};

}  // namespace engine
