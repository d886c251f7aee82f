#pragma once
// Builds camera-facing geometry on the CPU for lines, trails and particles: strips through a
// polyline and square billboards, as plain triangles. Each vertex carries a premultiplied
// colour and a coordinate whose length is 1 at the soft edge (0 along a strip's spine).

#include <vector>

#include "platform/core/Math.h"

namespace engine {

struct RibbonVertex {
    Vec3 position;
    Vec4 color;  // premultiplied by alpha
    Vec2 edge;
};

class RibbonBuilder {
  public:
    // A strip through `points` (2 or more; fewer adds nothing), `widths[i]` metres wide and
    // coloured `colors[i]` at each point, turned to face the eye. Two triangles per segment.
    // A point is at least `minWidthPerMetre` x its distance to the eye wide, so a thin line
    // far away stays a visible pixel or two wide.
    static void AddStrip(std::vector<RibbonVertex>& out, const std::vector<Vec3>& points,
                         const std::vector<float>& widths, const std::vector<Color>& colors,
                         Vec3 eye, float minWidthPerMetre = 0.0f);
    // A square of side `size` at `center` spanned by the camera's right and up axes.
    static void AddBillboard(std::vector<RibbonVertex>& out, Vec3 center, float size, Color color,
                             Vec3 cameraRight, Vec3 cameraUp);
};

}  // namespace engine
