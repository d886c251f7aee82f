#pragma once
// An axis-aligned rectangle in screen points (render-resolution pixels, origin bottom-left,
// y up): what a stick or UI element covers on screen.

#include "platform/core/Math.h"

namespace engine {

struct ScreenRect {
    Vec2 min{0.0f};
    Vec2 max{0.0f};

    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
    // Edges included, so a press on the border still counts.
    bool Contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace engine
