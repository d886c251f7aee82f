#include "ui/UICircleImage.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Sprite.h"

void UICircleImage::Reflect(engine::FieldVisitor& v) {
    Image::Reflect(v);
    v("FillPercent", FillPercent);
    v("Fill", Fill);
    v("Thickness", Thickness);
    v("Segements", Segements);
}

void UICircleImage::OnCreate() {
    Image::OnCreate();
    OnRectTransformDimensionsChange();
}

void UICircleImage::OnRectTransformDimensionsChange() {
    _rect = rect();
    Thickness = std::max(0.0f, std::min(Thickness, _rect.width * 0.5f));
    Image::OnRectTransformDimensionsChange();
}

void UICircleImage::AppendMeshInputs(std::vector<float>& out) const {
    Image::AppendMeshInputs(out);
    out.insert(out.end(),
               {FillPercent, Fill ? 1.0f : 0.0f, Thickness, static_cast<float>(Segements)});
}

void UICircleImage::OnPopulateMesh(engine::MeshBuilder& mesh) {
    mesh.Clear();
    _CacheData();
    // A filled image (a cooldown icon) covers its fill amount of the designed share.
    const float share =
        imageType == engine::ImageType::Filled ? FillPercent * fillAmount : FillPercent;
    const int n = static_cast<int>(std::ceil(share * static_cast<float>(Segements)));
    const float width = _rect.width;
    const float height = _rect.height;
    const float outer = 0.5f * std::min(width, height);
    const float step = 2.0f * engine::kPi / static_cast<float>(Segements);
    // The circle sits in the middle of the rectangle whatever the pivot, so a widget pivoted
    // at a corner still shows a whole circle rather than one clamped onto its edges.
    const engine::Vec2 p = pivot();
    const float cx = (CenterPivot - p.x) * width;
    const float cy = (CenterPivot - p.y) * height;
    // With no outer vertex there is nothing to close (and no vertex 1 to close onto).
    const bool closed = share == 1.0f && n >= 1;

    if (Fill) {
        _AddVert(mesh, cx, cy);
        float angle = 0.0f;
        for (int k = 0; k < n; ++k) {
            _AddVert(mesh, cx + outer * std::cos(angle), cy + outer * std::sin(angle));
            angle += step;
        }
        for (int i = 1; i < n; ++i) {
            mesh.AddTriangle(i, 0, i + 1);
        }
        if (closed) {
            mesh.AddTriangle(n, 0, 1);
        }
        return;
    }

    const float inner = outer - Thickness;
    float angle = 0.0f;
    for (int k = 0; k < n; ++k) {
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        _AddVert(mesh, cx + inner * c, cy + inner * s);
        _AddVert(mesh, cx + outer * c, cy + outer * s);
        angle += step;
    }
    for (int j = 0; j < 2 * n - 2; j += 2) {
        mesh.AddTriangle(j + 1, j, j + 3);
        mesh.AddTriangle(j, j + 2, j + 3);
    }
    if (closed) {
        mesh.AddTriangle(2 * n - 1, 2 * n - 2, 1);
        mesh.AddTriangle(2 * n - 2, 0, 1);
    }
}

void UICircleImage::_CacheData() {
    // Re-read so a pivot moved without a change of size still lays the mesh out right.
    _rect = rect();
    _tmpVert.color = engine::Color32::FromColor(color);
    const engine::Sprite* s = activeSprite();
    const engine::Vec4 uv = s != nullptr ? s->outerUv : engine::Vec4(0.0f);
    _uvMinX = uv.x;
    _uvMinY = uv.y;
    // A rectangle without area maps everything to the sprite's corner instead of dividing by 0.
    _uvScaleX = _rect.width > 0.0f ? (uv.z - uv.x) / _rect.width : 0.0f;
    _uvScaleY = _rect.height > 0.0f ? (uv.w - uv.y) / _rect.height : 0.0f;
    _rectXMin = _rect.xMin();
    _rectXMax = _rect.xMax();
    _rectYMin = _rect.yMin();
    _rectYMax = _rect.yMax();
}

void UICircleImage::_AddVert(engine::MeshBuilder& mesh, float x, float y) {
    x = std::clamp(x, _rectXMin, _rectXMax);
    y = std::clamp(y, _rectYMin, _rectYMax);
    _tmpV3 = engine::Vec3(x, y, _tmpV3.z);
    _tmpVert.position = _tmpV3;
    _tmpV2 =
        engine::Vec2(_uvMinX + (x - _rectXMin) * _uvScaleX, _uvMinY + (y - _rectYMin) * _uvScaleY);
    _tmpVert.uv0 = engine::Vec4(_tmpV2.x, _tmpV2.y, 0.0f, 0.0f);
    mesh.AddVert(_tmpVert);
}
