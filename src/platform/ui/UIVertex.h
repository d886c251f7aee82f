#pragma once
// A vertex of a UI mesh: position in the widget's local UI units (around its pivot), an
// 8-bit RGBA colour and the first texture coordinate (x, y used; z, w zero).

#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    // Each channel clamped to [0, 1], times 255, rounded to nearest with halves to even.
    static Color32 FromColor(const Color& c) {
        auto channel = [](float v) {
            const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
            return static_cast<std::uint8_t>(std::nearbyint(clamped * 255.0f));
        };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
    bool operator==(const Color32&) const = default;
};

struct UIVertex {
    Vec3 position{0.0f};
    Color32 color;
    Vec4 uv0{0.0f};

    // The UI's default vertex: at the origin, white, texture coordinate zero.
    static UIVertex Default() { return {}; }
};

}  // namespace engine
