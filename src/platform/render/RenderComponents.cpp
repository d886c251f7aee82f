/*
 * Adds the render module's component types to a ComponentRegistry and makes ObjLoader::Load the
 * loader of Mesh assets. The two functions touch different objects, so either can be called first
 * or alone.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ObjLoader.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VolumetricBeam.h"

namespace engine {

// A new drawable type needs a line here and a branch in both Renderer::Add and Renderer::Remove.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<Light>();
    registry.Register<LineRenderer>();
    registry.Register<MeshRenderer>();
    registry.Register<ParticleBurst>();
    registry.Register<RenderSettings>();
    registry.Register<TrailRenderer>();
    registry.Register<VolumetricBeam>();
}

void RegisterRenderAssets(Resources& resources) {
    resources.RegisterLoader<Mesh>(&ObjLoader::Load);
}

}  // namespace engine
