/*
 * Ties a scene's mesh settings to the engine's NavigationWorld, whose Build finds the surface in
 * the scene and reads its settings and LayerBits.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/Engine.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

void NavMeshSurface::Reflect(FieldVisitor& v) {
    v("layers", layers);
    v("settings", settings);
}

std::string NavMeshSurface::Validate() const {
    if (std::string error = layers.Check(); !error.empty()) {
        return "NavMeshSurface on \"" + gameObject().name + "\": layers: " + error;
    }
    return {};
}

// Only raises a flag: the world builds on its next Update, so several requests before then cost
// one build.
void NavMeshSurface::OnEnable() {
    NavigationWorld::Of(engine()).RequestBuild();
}

void NavMeshSurface::BuildNavMesh() {
    NavigationWorld::Of(engine()).Build();
}

std::uint32_t NavMeshSurface::LayerBits() const {
    return layers.layers.empty() ? 0xFFFFFFFFu : layers.Value(engine().settings());
}

}  // namespace engine
