/*
 * Stores the points of a line and hands them out in world space. Point access checks its index
 * twice: the assert stops debug builds, and the plain test protects builds where asserts are
 * compiled out. While enabled, the line is tracked by the Renderer.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <cassert>

#include "platform/render/Renderer.h"

namespace engine {

void LineRenderer::Reflect(FieldVisitor& v) {
    v("positions", positions);
    v("width", width, {.min = 0});
    v("color", color);
    v("useWorldSpace", useWorldSpace);
    v("additive", additive);
}

void LineRenderer::OnEnable() {
    Renderer::Track(*this);
}

void LineRenderer::OnDisable() {
    Renderer::Untrack(*this);
}

void LineRenderer::SetPositionCount(int count) {
    // Negative counts become 0, as the cast would otherwise turn them into a huge size. Going from
    // 2 points to 4 keeps the first two and adds two at the origin.
    positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.0f));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    assert(index >= 0 && index < positionCount() &&
           "LineRenderer::SetPosition: index out of range");
    if (index >= 0 && index < positionCount()) {
        positions[static_cast<std::size_t>(index)] = position;
    }
}

Vec3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < positionCount() &&
           "LineRenderer::GetPosition: index out of range");
    if (index < 0 || index >= positionCount()) {
        // The origin stands in for a missing point, so a caller can't tell it from a real point
        // there.
        return Vec3(0.0f);
    }
    return positions[static_cast<std::size_t>(index)];
}

std::vector<Vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) {
        // Returned by value in both cases, so changing the result never changes the line.
        return positions;
    }
    std::vector<Vec3> out;
    out.reserve(positions.size());
    for (const Vec3& p : positions) {
        out.push_back(transform().TransformPoint(p));
    }
    return out;
}

}  // namespace engine
