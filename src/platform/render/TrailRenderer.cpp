#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace engine {

void TrailRenderer::Reflect(FieldVisitor& v) {
    v("time", time, {.min = 0});
    v("width", width, {.min = 0});
    v("endWidth", endWidth, {.min = 0});
    v("color", color);
    v("minVertexDistance", minVertexDistance, {.min = 0});
    v("additive", additive);
}

// Nothing is recorded on enable: a pooled object is activated before it is moved to
// where it starts, and its old position must not join the trail.
void TrailRenderer::OnEnable() {
    trail.reserve(kPointRoom);  // once: a pooled bullet's trail then never grows mid-fight
    Renderer::Track(*this);
}

void TrailRenderer::OnDisable() {
    Renderer::Untrack(*this);
}

void TrailRenderer::OnLateFrame() {
    Record(engine().time().time);
}

void TrailRenderer::Record(float now) {
    std::erase_if(trail, [&](const Point& p) { return now - p.time > time; });
    const Vec3 here = transform().position();
    if (trail.empty() || Magnitude(here - trail.back().position) >= minVertexDistance) {
        trail.push_back({here, now});
    }
}

}  // namespace engine
