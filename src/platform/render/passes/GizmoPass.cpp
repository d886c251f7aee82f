/*
 * Collects gizmos into one drawer, then turns its shapes into what the other passes can draw.
 * Components draw first and registered sources after them; solid spheres then become mesh
 * instances, while wire spheres and lines become vertex pairs. Collect appends to the line list
 * without emptying it, so Clear has to come first in each frame.
 */
#include "platform/render/passes/GizmoPass.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/passes/FrameView.h"
#include "platform/render/passes/GpuAssets.h"
#include "platform/render/passes/MeshBatches.h"

namespace engine {

// Ids count up and are not reused, so an old id cannot remove a newer source.
int GizmoPass::AddSource(std::function<void(GizmoDrawer& gizmos)> source) {
    const int id = nextId++;
    sources.push_back({id, std::move(source)});
    return id;
}

void GizmoPass::RemoveSource(int id) {
    std::erase_if(sources, [id](const Source& s) { return s.id == id; });
}

void GizmoPass::Collect(Engine& engine, const FrameView& view, MeshBatches& batches,
                        GpuAssets& assets) {
    drawer.Clear();
    // The drawer outlives the frame, so without this the last colour set would carry over into the
    // next one.
    drawer.color = {1.0f, 1.0f, 1.0f, 1.0f};
    for (const auto& object : engine.scene().objects()) {
        if (!object->activeInHierarchy() || object->IsDestroying()) {
            continue;
        }
        for (const auto& component : object->components()) {
            Component& c = *component;
            engine.SafeCall(c, "OnDrawGizmos", [&] { c.OnDrawGizmos(drawer); });
        }
    }
    for (const Source& source : sources) {
        source.draw(drawer);
    }
    const auto addLine = [&](Vec3 a, Vec3 b, Color color) {
        // Colour is multiplied by alpha here: red at alpha 0.5 becomes (0.5, 0, 0, 0.5).
        const Vec4 c(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
        lineList.push_back({a, c, {0.0f, 0.0f}});
        lineList.push_back({b, c, {0.0f, 0.0f}});
    };
    const GpuMesh& sphere = assets.Primitive("Sphere");
    for (const GizmoDrawer::Sphere& s : drawer.spheres()) {
        if (s.wire) {
            constexpr int kSteps = 32;
            // One circle in each of the xy, xz and yz planes, 32 segments each: 96 lines, or 192
            // vertices, per wire sphere.
            for (int axis = 0; axis < 3; ++axis) {
                const auto at = [&](int k) {
                    const float a = static_cast<float>(k) / kSteps * 2.0f * kPi;
                    const float c = std::cos(a) * s.radius;
                    const float d = std::sin(a) * s.radius;
                    return s.center + (axis == 0   ? Vec3(c, d, 0.0f)
                                       : axis == 1 ? Vec3(c, 0.0f, d)
                                                   : Vec3(0.0f, c, d));
                };
                for (int i = 0; i < kSteps; ++i) {
                    addLine(at(i), at(i + 1), s.color);
                }
            }
            continue;
        }
        const Blend blend = s.color.a < 1.0f ? Blend::Transparent : Blend::Opaque;
        Batch& batch = batches.For(sphere, blend, 1);
        // The scale is the diameter, which takes the primitive to be one unit across: radius 0.25
        // scales by 0.5.
        const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), s.center), Vec3(s.radius * 2.0f));
        batch.instances.push_back({model, Vec4(0.0f, 0.0f, 0.0f, s.color.a),
                                   Vec4(s.color.r, s.color.g, s.color.b, 0.0f)});
        // Pushed in step with the instance above, so that both share an index; the squared
        // distance orders the same as the distance and saves a root.
        batch.depths.push_back(SqrMagnitude(s.center - view.eye));
    }
    for (const GizmoDrawer::Line& l : drawer.lines()) {
        addLine(l.from, l.to, l.color);
    }
}

}  // namespace engine
