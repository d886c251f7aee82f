#pragma once
// The lights one frame is lit by, within the lit shader's limits: every directional light
// with intensity > 0 (up to its limit), and the point and spot lights nearest the eye
// (nearest by distance to the light's reach); a playing burst's flash is a point light that
// fades with the burst. Colours are premultiplied by intensity.

#include <utility>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class DrawableSet;
struct FrameView;

struct PointLight {
    Vec3 position;
    float range;  // metres
    Vec3 color;
};

struct SpotLight {
    Vec3 position;
    float range;  // metres
    Vec3 direction;
    float cosOuter;  // cosine of half the cone's angle
    Vec3 color;
};

struct LightSet {
    static LightSet Gather(DrawableSet& drawables, const FrameView& view);

    std::vector<std::pair<Vec3, Vec3>> directional;  // direction, colour
    std::vector<PointLight> points;
    std::vector<SpotLight> spots;
    int shadowSpot = -1;  // the brightest of `spots` (the nearest of equals), -1 for none
};

}  // namespace engine
