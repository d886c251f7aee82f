#pragma once
// A line through `positions` (the laser sight), drawn as a camera-facing strip `width`
// metres wide in `color`, unlit; additive by default so it glows. With useWorldSpace the
// points are world positions, otherwise they are in the object's local space and move with it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class LineRenderer : public Behaviour {
    NF_COMPONENT(LineRenderer)
  public:
    std::vector<Vec3> positions{Vec3(0.0f), Vec3(0.0f, 0.0f, 1.0f)};
    float width = 0.05f;
    Color color{1.0f, 0.1f, 0.1f, 1.0f};
    bool useWorldSpace = true;
    bool additive = true;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    // Out-of-range indices are a programmer error (asserted), ignored in release builds.
    void SetPosition(int index, Vec3 position);
    Vec3 GetPosition(int index) const;
    // The points in world space, whatever the line's space.
    std::vector<Vec3> WorldPositions() const;
};

}  // namespace engine
