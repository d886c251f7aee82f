#pragma once
// An image that draws its sprite as a filled disc or as a ring, optionally only part of the
// way round, instead of as a rectangle. It keeps the image's sprite, colour and rectangle
// and replaces only the mesh: the sprite is mapped linearly across the rectangle, so the
// disc shows the part of the sprite that lies under it.

#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIVertex.h"
#include "platform/ui/UiRect.h"

class UICircleImage : public engine::Image {
    NF_COMPONENT(UICircleImage)
  public:
    // Share of the full circle to cover; a partial circle covers ceil(FillPercent *
    // Segements) - 1 segments. Only exactly 1.0 closes the circle. A Filled image covers
    // FillPercent × fillAmount, so a cooldown icon fills round as its fill amount grows.
    float FillPercent = 1.0f;
    // true: solid disc (a fan around the centre); false: a ring.
    bool Fill = true;
    // Ring width in UI units; kept within 0 … half the rectangle's width when it changes size.
    float Thickness = 5.0f;
    // Segments of the full circle.
    int Segements = 20;

    // Fraction of the rectangle where the circle's centre sits (its middle).
    static constexpr float CenterPivot = 0.5f;

    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnRectTransformDimensionsChange() override;
    void OnPopulateMesh(engine::MeshBuilder& mesh) override;

  protected:
    void AppendMeshInputs(std::vector<float>& out) const override;

  private:
    void _CacheData();
    void _AddVert(engine::MeshBuilder& mesh, float x, float y);

    engine::UiRect _rect;
    float _uvMinX = 0.0f;
    float _uvMinY = 0.0f;
    float _uvScaleX = 0.0f;  // texture units per UI unit
    float _uvScaleY = 0.0f;
    float _rectXMin = 0.0f;
    float _rectXMax = 0.0f;
    float _rectYMin = 0.0f;
    float _rectYMax = 0.0f;
    engine::UIVertex _tmpVert = engine::UIVertex::Default();
    engine::Vec2 _tmpV2{0.0f};
    engine::Vec3 _tmpV3{0.0f};
};
