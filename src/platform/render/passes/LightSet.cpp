/*
 * Chooses the lights for one frame within the limits the shaders set. Lights and the flashes of
 * playing bursts are gathered with a distance from the eye, sorted, and cut to the nearest; one of
 * the kept spots is then picked for shadows. The result is built anew on each call.
 */
#include "platform/render/passes/LightSet.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Light.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/passes/DrawableSet.h"
#include "platform/render/passes/FrameView.h"

namespace engine {

LightSet LightSet::Gather(DrawableSet& drawables, const FrameView& view) {
    LightSet set;
    std::vector<std::pair<float, PointLight>> points;
    std::vector<std::pair<float, SpotLight>> spots;
    for (auto& e : drawables.lights.all()) {
        const Light& light = *e.item;
        if (light.intensity <= 0.0f) {
            continue;
        }
        const Vec3 color = Rgb(light.color, light.intensity);
        const Vec3 position = light.transform().position();
        // Measured to the edge of the light's reach, negative inside it. A light 30 away with
        // range 25 scores 5 and ranks ahead of one 10 away with range 2, which scores 8.
        const float distance = Magnitude(position - view.eye) - light.range;
        switch (light.type()) {
            case LightType::Directional:
                set.directional.emplace_back(light.transform().forward(), color);
                break;
            case LightType::Point:
                points.push_back({distance, {position, light.range, color}});
                break;
            case LightType::Spot:
                // The angle is the full cone, so its half goes into the cosine: 60 degrees gives
                // cos 30, about 0.866.
                spots.push_back({distance,
                                 {position, light.range, light.transform().forward(),
                                  std::cos(light.spotAngle * 0.5f * kDeg2Rad), color}});
                break;
        }
    }
    for (auto& e : drawables.bursts.all()) {
        const ParticleBurst& burst = *e.item;
        if (burst.flashIntensity > 0.0f && burst.IsPlaying(view.now)) {
            // Falls linearly from 1 to 0 over the lifetime: 0.5 seconds into a lifetime of 2 it is
            // 0.75.
            const float fade = 1.0f - (view.now - burst.playTime()) / burst.lifetime;
            const Vec3 position = burst.transform().position();
            points.push_back(
                {Magnitude(position - view.eye) - burst.flashRange,
                 {position, burst.flashRange, Rgb(burst.color, burst.flashIntensity * fade)}});
        }
    }
    const auto nearest = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Stable, so lights at equal distance keep their gathered order and the cut does not swap them
    // between frames.
    std::stable_sort(points.begin(), points.end(), nearest);
    std::stable_sort(spots.begin(), spots.end(), nearest);
    // Directional lights have no useful distance, so the first ones tracked are kept. The min
    // stops resize from padding a shorter list.
    set.directional.resize(std::min<std::size_t>(set.directional.size(), shaders::kMaxDirectional));
    for (std::size_t i = 0; i < points.size() && i < shaders::kMaxPoint; ++i) {
        set.points.push_back(points[i].second);
    }
    float brightest = 0.0f;
    for (std::size_t i = 0; i < spots.size() && i < shaders::kMaxSpot; ++i) {
        set.spots.push_back(spots[i].second);
        const Vec3 c = spots[i].second.color;
        // Brightness is the sum of the colour channels. The strict comparison leaves a tie with
        // the nearer spot, and the index refers to the kept list; with no spot brighter than
        // black, shadowSpot keeps its default.
        if (c.x + c.y + c.z > brightest) {
            brightest = c.x + c.y + c.z;
            set.shadowSpot = static_cast<int>(i);
        }
    }
    return set;
}

}  // namespace engine
