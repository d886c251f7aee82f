/*
 * Builds triangle vertices for polylines and squares and appends them to the caller's list, so
 * several calls can fill one buffer. AddStrip works in two passes: it finds a left and right edge
 * point for each input point, then joins neighbouring pairs into quads. Nothing is kept between
 * calls.
 */
#include "platform/render/RibbonBuilder.h"

#include <algorithm>

namespace engine {
namespace {

Vec4 Premultiplied(Color c) {
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

}  // namespace

void RibbonBuilder::AddStrip(std::vector<RibbonVertex>& out, const std::vector<Vec3>& points,
                             const std::vector<float>& widths, const std::vector<Color>& colors,
                             Vec3 eye, float minWidthPerMetre) {
    const std::size_t n = points.size();
    // Surplus widths or colours are ignored, but too few of either drops the whole strip.
    if (n < 2 || widths.size() < n || colors.size() < n) {
        return;
    }
    std::vector<Vec3> left(n);
    std::vector<Vec3> right(n);
    // World X stands in until some point yields a usable side.
    Vec3 lastSide(1.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        // An end point stands in for its missing neighbour. Adjoining segments share edge points,
        // so bends leave no gap.
        const Vec3 prev = points[i > 0 ? i - 1 : i];
        const Vec3 next = points[i + 1 < n ? i + 1 : i];
        Vec3 tangent = Normalized(next - prev);
        Vec3 side = Normalized(glm::cross(tangent, eye - points[i]));
        if (SqrMagnitude(side) < 0.5f) {
            side = lastSide;  // looking straight along the line: keep the previous side
        }
        lastSide = side;
        // With minWidthPerMetre 0.002 and the eye 50 m away, a 0.03 m line widens to 0.1 m.
        const float w = std::max(widths[i], minWidthPerMetre * Magnitude(eye - points[i]));
        const Vec3 half = side * (w * 0.5f);
        left[i] = points[i] - half;
        right[i] = points[i] + half;
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec4 c0 = Premultiplied(colors[i]);
        const Vec4 c1 = Premultiplied(colors[i + 1]);
        const RibbonVertex l0{left[i], c0, {0.0f, -1.0f}};
        const RibbonVertex r0{right[i], c0, {0.0f, 1.0f}};
        const RibbonVertex l1{left[i + 1], c1, {0.0f, -1.0f}};
        const RibbonVertex r1{right[i + 1], c1, {0.0f, 1.0f}};
        out.insert(out.end(), {l0, r0, r1, l0, r1, l1});
    }
}

void RibbonBuilder::AddBillboard(std::vector<RibbonVertex>& out, Vec3 center, float size,
                                 Color color, Vec3 cameraRight, Vec3 cameraUp) {
    const Vec3 r = cameraRight * (size * 0.5f);
    const Vec3 u = cameraUp * (size * 0.5f);
    const Vec4 c = Premultiplied(color);
    // Corner coordinates have length about 1.41, beyond the soft edge at 1, which is therefore a
    // circle touching the square's sides.
    const RibbonVertex a{center - r - u, c, {-1.0f, -1.0f}};
    const RibbonVertex b{center + r - u, c, {1.0f, -1.0f}};
    const RibbonVertex d{center + r + u, c, {1.0f, 1.0f}};
    const RibbonVertex e{center - r + u, c, {-1.0f, 1.0f}};
    out.insert(out.end(), {a, b, d, a, d, e});
}

}  // namespace engine
