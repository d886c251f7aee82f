/*
 * Resolves anchors, offsets and pivot into a rectangle. CanvasRect and ParentRect call each other
 * up the hierarchy until a Canvas supplies its size; rect and PivotPosition derive from that
 * result, which is computed afresh on each call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::Reflect(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("anchoredPosition", anchoredPosition);
    v("sizeDelta", sizeDelta);
    v("pivot", pivot);
}

std::string RectTransform::Validate() const {
    if (anchorMin.x > anchorMax.x || anchorMin.y > anchorMax.y) {
        return "anchorMin must not exceed anchorMax";
    }
    return {};
}

Canvas* RectTransform::canvas() const {
    return gameObject().GetComponentInParent<Canvas>();
}

UiRect RectTransform::ParentRect() const {
    // Ancestors with neither component are skipped. Without any match the parent is an empty
    // rectangle, leaving sizeDelta as the whole size.
    for (const Transform* t = transform().parent(); t != nullptr; t = t->parent()) {
        if (const auto* parentRect = t->gameObject().GetComponent<RectTransform>()) {
            return parentRect->CanvasRect();
        }
        if (const auto* parentCanvas = t->gameObject().GetComponent<Canvas>()) {
            const Vec2 size = parentCanvas->Size();
            return {0.0f, 0.0f, size.x, size.y};
        }
    }
    return {};
}

UiRect RectTransform::CanvasRect() const {
    if (const auto* own = gameObject().GetComponent<Canvas>()) {
        const Vec2 size = own->Size();
        return {0.0f, 0.0f, size.x, size.y};
    }
    const UiRect parent = ParentRect();
    const Vec2 lo = parent.min() + anchorMin * parent.size();
    const Vec2 hi = parent.min() + anchorMax * parent.size();
    // sizeDelta adds to the anchored span: in a 1280x720 parent, anchors 0 to 1 with sizeDelta
    // (-20, -20) and a centred pivot give 1260x700 at (10, 10).
    const Vec2 size = (hi - lo) + sizeDelta;
    const Vec2 pivotAt = lo + (hi - lo) * pivot + anchoredPosition;
    const Vec2 corner = pivotAt - pivot * size;
    return {corner.x, corner.y, size.x, size.y};
}

UiRect RectTransform::rect() const {
    const UiRect r = CanvasRect();
    // A canvas ignores its own pivot field and is centred.
    const Vec2 p = gameObject().GetComponent<Canvas>() != nullptr ? Vec2(0.5f) : pivot;
    return {-p.x * r.width, -p.y * r.height, r.width, r.height};
}

Vec2 RectTransform::PivotPosition() const {
    const UiRect r = CanvasRect();
    const Vec2 p = gameObject().GetComponent<Canvas>() != nullptr ? Vec2(0.5f) : pivot;
    return r.min() + p * r.size();
}

}  // namespace engine
