/*
 * Builds the mesh of a plain or partly filled image. OnPopulateMesh emits one quad for simple,
 * horizontal and vertical images and hands radial fills to PopulateRadial, which emits a triangle
 * fan. Both take texture coordinates from UvAt against the full rectangle, so a partial fill crops
 * the sprite instead of squeezing it. The fields are public and compared through AppendMeshInputs,
 * so changing one needs no explicit dirty call.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"

namespace engine {
namespace {

// Maps a local position inside `r` to the sprite's texture rectangle.
Vec4 UvAt(const UiRect& r, const Vec4& uvRect, Vec2 p) {
    // A rectangle with no width or height maps to the start of the texture range instead of
    // dividing by zero.
    const float u = r.width > 0.0f ? (p.x - r.xMin()) / r.width : 0.0f;
    const float v = r.height > 0.0f ? (p.y - r.yMin()) / r.height : 0.0f;
    return {uvRect.x + (uvRect.z - uvRect.x) * u, uvRect.y + (uvRect.w - uvRect.y) * v, 0.0f, 0.0f};
}

// The point where a ray from the centre at `degrees` leaves the square [-1, 1]^2.
Vec2 OnUnitSquare(float degrees) {
    const float a = degrees * kDeg2Rad;
    const Vec2 d(std::cos(a), std::sin(a));
    // Dividing by the larger component puts it at exactly 1 or -1: 45 degrees gives (1, 1), 30
    // degrees about (1, 0.58). Sine and cosine are never both zero, so the divisor is positive.
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

}  // namespace

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v("sprite", sprite);
    v("imageType", imageType, {.min = 0, .max = 1});
    v("fillMethod", fillMethod, {.min = 0, .max = 2});
    v("fillAmount", fillAmount, {.min = 0, .max = 1});
    v("fillOrigin", fillOrigin, {.min = 0, .max = 3});
    v("fillClockwise", fillClockwise);
}

void Image::OnCreate() {
    SetVerticesDirty();
}

const Sprite* Image::activeSprite() const {
    return overrideSprite != nullptr ? overrideSprite.get() : sprite.get();
}

void Image::SetFillAmount(float value) {
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::AppendMeshInputs(std::vector<float>& out) const {
    Graphic::AppendMeshInputs(out);
    out.insert(out.end(),
               {static_cast<float>(imageType), static_cast<float>(fillMethod), fillAmount,
                static_cast<float>(fillOrigin), fillClockwise ? 1.0f : 0.0f});
    const Sprite* s = activeSprite();
    // The -1 stands for having no sprite, so adding or removing one is noticed. Only the texture
    // rectangle is compared, since the mesh stores nothing else of the sprite.
    out.insert(out.end(), {s != nullptr ? s->outerUv.x : -1.0f, s != nullptr ? s->outerUv.y : 0.0f,
                           s != nullptr ? s->outerUv.z : 0.0f, s != nullptr ? s->outerUv.w : 0.0f});
}

void Image::OnPopulateMesh(MeshBuilder& out) {
    const UiRect r = rect();
    const Sprite* s = activeSprite();
    const Vec4 uvRect = s != nullptr ? s->outerUv : Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const Color32 c = Color32::FromColor(color);
    // Clamped again because fillAmount can be written directly, bypassing SetFillAmount.
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (imageType == ImageType::Filled && amount <= 0.0f) {
        return;
    }
    if (imageType == ImageType::Filled && fillMethod == FillMethod::Radial360) {
        PopulateRadial(out, amount);
        return;
    }
    UiRect shown = r;
    if (imageType == ImageType::Filled && fillMethod == FillMethod::Horizontal) {
        // With width 200 and amount 0.25 the quad is 50 wide. It stays at the left edge unless
        // fillOrigin is 1, which moves it so its right edge meets the rectangle's.
        shown.width = r.width * amount;
        if (fillOrigin == 1) {
            shown.x = r.xMax() - shown.width;
        }
    } else if (imageType == ImageType::Filled && fillMethod == FillMethod::Vertical) {
        shown.height = r.height * amount;
        if (fillOrigin == 1) {
            shown.y = r.yMax() - shown.height;
        }
    }
    const Vec2 corners[4] = {
        shown.min(), {shown.xMax(), shown.yMin()}, shown.max(), {shown.xMin(), shown.yMax()}};
    UIVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        quad[i] = {Vec3(corners[i], 0.0f), c, UvAt(r, uvRect, corners[i])};
    }
    out.AddQuad(quad);
}

// Lays out a fan around the centre: the starting rim point, each rectangle corner the sweep
// passes, then the end point. The corners are needed because a straight edge between two rim
// points would cut them off. The builder must be empty on entry, since the triangles use vertex 0
// as the centre.
void Image::PopulateRadial(MeshBuilder& out, float amount) const {
    const UiRect r = rect();
    const Sprite* s = activeSprite();
    const Vec4 uvRect = s != nullptr ? s->outerUv : Vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const Color32 c = Color32::FromColor(color);
    const Vec2 center = r.center();
    const Vec2 half = r.size() * 0.5f;
    // Angles are measured in the rectangle squashed to a square, so a quarter of the fill
    // always reaches the next edge's middle and an eighth a corner.
    static constexpr float kOriginAngle[4] = {270.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOriginAngle[std::clamp(fillOrigin, 0, 3)];
    const float sweep = amount * 360.0f * (fillClockwise ? -1.0f : 1.0f);

    std::vector<float> angles{start};
    // Corners lie at 45 + 90k degrees; add those strictly inside the sweep, in sweep order.
    for (int k = 1; k <= 4; ++k) {
        const float step = fillClockwise ? -1.0f : 1.0f;
        // The first corner after `start` in the sweep direction, then every 90 degrees.
        const float base = fillClockwise ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                                         : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
        const float corner = base + step * 90.0f * static_cast<float>(k - 1);
        const float travelled = std::abs(corner - start);
        // The strict comparisons leave out a corner that coincides with either end of the sweep,
        // which would add a triangle of no area. From 270 clockwise at amount 0.5 the sweep is
        // 180, so the corners at 225 and 135 are kept and 45, which is 225 away, is not.
        if (travelled > 0.0f && travelled < std::abs(sweep)) {
            angles.push_back(corner);
        }
    }
    angles.push_back(start + sweep);

    out.AddVert(Vec3(center, 0.0f), c, UvAt(r, uvRect, center));
    for (float a : angles) {
        const Vec2 p = center + OnUnitSquare(a) * half;
        out.AddVert(Vec3(p, 0.0f), c, UvAt(r, uvRect, p));
    }
    // Joins neighbouring rim points to the centre; the half sweep above has four rim points and
    // gives three triangles.
    for (int i = 1; i + 1 < out.currentVertCount(); ++i) {
        out.AddTriangle(0, i, i + 1);
    }
}

}  // namespace engine
