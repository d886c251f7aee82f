#pragma once
// Draws the mesh batches in view with the lit shader (directional, point and spot lights,
// shadow maps, fog, material textures laid on world XZ) into the bound scene target: opaque
// batches with depth writes, then transparent ones blended over them (premultiplied alpha),
// then additive ones. Blending and depth writes are left as the last batch had them.

#include <memory>

#include "platform/render/Renderer.h"

namespace engine {

class GlProgram;
class MeshBatches;
class ShadowPass;
struct FrameView;
struct LightSet;

class MeshPass {
  public:
    MeshPass();
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Draw(const FrameView& view, const LightSet& lights, const ShadowPass& shadows,
              const MeshBatches& batches, Renderer::FrameStats& stats);

  private:
    // The view, the environment, the lights and the shadow maps, as the lit shader's uniforms.
    void SetLighting(const FrameView& view, const LightSet& lights, const ShadowPass& shadows);

    std::unique_ptr<GlProgram> lit;
};

}  // namespace engine
