#pragma once
// A rectangle drawn in its colour, textured by a sprite when it has one. A filled image shows
// only fillAmount (0 to 1) of itself: horizontally or vertically from one edge, or radially,
// a sweep around its centre starting at one edge's middle. Widgets that draw another shape
// derive from it and replace OnPopulateMesh.

#include <cstdint>
#include <memory>

#include "platform/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType : std::int32_t { Simple = 0, Filled = 1 };
enum class FillMethod : std::int32_t { Horizontal = 0, Vertical = 1, Radial360 = 2 };

class Image : public Graphic {
    NF_COMPONENT(Image)
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Shown instead of `sprite` while set (code only).
    std::shared_ptr<Sprite> overrideSprite;

    void Reflect(FieldVisitor& v) override;
    void OnCreate() override;

    const Sprite* activeSprite() const;
    // Clamped to [0, 1].
    void SetFillAmount(float value);
    float GetFillAmount() const { return fillAmount; }

    void OnPopulateMesh(MeshBuilder& mesh) override;

  protected:
    void AppendMeshInputs(std::vector<float>& out) const override;

  private:
    void PopulateRadial(MeshBuilder& mesh, float amount) const;
};

}  // namespace engine
