#pragma once
// The root of a UI tree. A screen-space canvas covers the screen and scales its UI units so
// that its reference resolution fits the screen (blending the width and height ratios by
// matchWidthOrHeight, 0 = width, 1 = height), times the player's UI scale. A world-space canvas is
// a worldSize rectangle of UI units centred on its object, in the object's XY plane, worldScale
// world units per UI unit. Canvases draw in sortOrder (world-space ones before screen-space ones).

#include <cstdint>
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/ScreenRect.h"
#include "platform/ui/UiRect.h"

namespace engine {

enum class CanvasRenderMode : std::int32_t { ScreenSpace = 0, WorldSpace = 1 };

class Canvas final : public Behaviour {
    NF_COMPONENT(Canvas)
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    Vec2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    int sortOrder = 0;
    Vec2 worldSize{400.0f, 100.0f};
    float worldScale = 0.01f;

    void Reflect(FieldVisitor& v) override;
    std::string Validate() const override;
    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per UI unit of a screen-space canvas (1 for a world-space one): the
    // reference fit times the player's UI scale, as far as the canvas keeps kMinShortSide.
    float ScaleFactor() const;
    // UI units the shorter side of a screen-space canvas keeps whatever the player's UI scale.
    static constexpr float kMinShortSide = 600.0f;
    // The canvas's size in UI units.
    Vec2 Size() const;
    // Screen point of a canvas point; nullopt for a world-space canvas without a main camera
    // or with the point behind it.
    std::optional<Vec2> ToScreen(Vec2 canvasPoint) const;
    // Screen bounding box of a canvas rectangle.
    std::optional<ScreenRect> ToScreen(const UiRect& rect) const;
    // The world position of a canvas point (world-space canvases).
    Vec3 ToWorld(Vec2 canvasPoint) const;
    bool IsWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
};

}  // namespace engine
