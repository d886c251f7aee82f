/*
 * Converts between a canvas's UI units and screen pixels or world positions. ScaleFactor is the
 * basis of the screen-space path: Size divides the screen by it and ToScreen multiplies by it, so
 * the two stay inverse. The world-space path goes through ToWorld and then the main camera. A
 * canvas is registered with the Ui only while enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Ui.h"

namespace engine {

void Canvas::Reflect(FieldVisitor& v) {
    v("renderMode", renderMode, {.min = 0, .max = 1});
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight, {.min = 0, .max = 1});
    v("sortOrder", sortOrder);
    v("worldSize", worldSize);
    v("worldScale", worldScale, {.min = 0});
}

std::string Canvas::Validate() const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return "referenceResolution must be positive";
    }
    return {};
}

void Canvas::OnEnable() {
    Ui::Of(engine()).Register(*this);
}

void Canvas::OnDisable() {
    Ui::Of(engine()).Unregister(*this);
}

float Canvas::ScaleFactor() const {
    if (IsWorldSpace() || !HasEngine()) {
        return 1.0f;
    }
    const Screen& screen = Screen::Of(engine());
    const float width = static_cast<float>(screen.width());
    const float height = static_cast<float>(screen.height());
    const float w = std::log2(width / referenceResolution.x);
    const float h = std::log2(height / referenceResolution.y);
    // Blends the two ratios in log space, so matchWidthOrHeight 0.5 gives their geometric mean: a
    // 2560x720 screen against 1280x720 has ratios 2 and 1, logs 1 and 0, and base 2^0.5, about
    // 1.41.
    const float base = std::exp2(w + (h - w) * matchWidthOrHeight);
    // The player's UI scale enlarges the layout only as far as it fits: the canvas keeps at
    // least kMinShortSide units across its shorter side (a smaller scale is always honoured).
    const float fits = std::max(1.0f, std::min(width, height) / base / kMinShortSide);
    // On 1920x1080 with the default reference, base is 1.5 and fits is 1080 / 1.5 / 600 = 1.2, so
    // a player scale of 1.5 is cut to 1.2 and the factor is 1.8.
    return base * std::min(Ui::Of(engine()).scale(), fits);
}

Vec2 Canvas::Size() const {
    if (IsWorldSpace()) {
        return worldSize;
    }
    if (!HasEngine()) {
        return referenceResolution;
    }
    const Screen& screen = Screen::Of(engine());
    return Vec2(static_cast<float>(screen.width()), static_cast<float>(screen.height())) /
           ScaleFactor();
}

Vec3 Canvas::ToWorld(Vec2 canvasPoint) const {
    // Canvas points count from the rectangle's minimum corner, so half the size is subtracted to
    // put its centre on the object. With the defaults, (400, 100) becomes (2, 0.5).
    const Vec2 local = (canvasPoint - worldSize * 0.5f) * worldScale;
    return transform().position() + transform().rotation() * Vec3(local.x, local.y, 0.0f);
}

std::optional<Vec2> Canvas::ToScreen(Vec2 canvasPoint) const {
    if (!IsWorldSpace()) {
        return canvasPoint * ScaleFactor();
    }
    if (!HasEngine()) {
        return std::nullopt;
    }
    const Camera* camera = Camera::Main(engine());
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Vec3 p = camera->WorldToScreenPoint(ToWorld(canvasPoint));
    if (p.z <= camera->nearClipPlane) {
        return std::nullopt;
    }
    return Vec2(p.x, p.y);
}

std::optional<ScreenRect> Canvas::ToScreen(const UiRect& rect) const {
    // Rotation and perspective can make any corner the extreme one, so all four are projected; a
    // single corner without a screen point drops the whole rectangle.
    const Vec2 corners[4] = {
        rect.min(), {rect.xMax(), rect.yMin()}, rect.max(), {rect.xMin(), rect.yMax()}};
    ScreenRect out{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Vec2& c : corners) {
        const auto p = ToScreen(c);
        if (!p) {
            return std::nullopt;
        }
        out.min = glm::min(out.min, *p);
        out.max = glm::max(out.max, *p);
    }
    return out;
}

}  // namespace engine
