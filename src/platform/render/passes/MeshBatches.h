#pragma once
// The frame's mesh instances grouped for instanced drawing: one batch per mesh, blend mode
// and texture (gizmo spheres in batches of their own), uploaded into one instance buffer.
// After Upload the batches run opaque (each near to far, so hidden pixels fail the depth
// test before they are shaded), then transparent (far to near), then additive.

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/GlDialect.h"
#include "platform/render/Renderer.h"

namespace engine {

class DrawableSet;
class GpuAssets;
class ShadowPass;
struct FrameView;
struct GpuMesh;

enum class Blend { Opaque, Transparent, Additive };

struct InstanceData {
    Mat4 model;
    Vec4 color;     // rgb, alpha (1 when opaque)
    Vec4 emissive;  // rgb, texture tiling (0 untextured)
};

// The instances of one mesh in one blend mode and texture. `instances` are in view;
// `casters` are out of view but inside a shadow map's volume, uploaded right after them, so
// a shadow pass draws both with one call and the camera pass only the first.
struct Batch {
    const GpuMesh* mesh = nullptr;
    Blend blend = Blend::Opaque;
    GLuint texture = 0;
    bool casts = false;
    std::vector<InstanceData> instances;
    std::vector<float> depths;  // squared distance of each instance to the eye
    std::vector<InstanceData> casters;
    std::size_t firstInstance = 0;  // in the instance buffer, after Upload
};

class MeshBatches {
  public:
    MeshBatches();
    ~MeshBatches();
    MeshBatches(const MeshBatches&) = delete;
    MeshBatches& operator=(const MeshBatches&) = delete;

    // Starts the frame's batches from the scene's mesh renderers: those outside the view
    // are left out, unless they are opaque and inside a shadow map's volume (they may cast
    // into view). `shadows` must be planned for this frame.
    void Build(const FrameView& view, DrawableSet& drawables, GpuAssets& assets,
               const ShadowPass& shadows);
    // The batch for that mesh, blend mode, group (0 the scene, 1 gizmos) and texture,
    // made on first use this frame. Scene batches of opaque meshes cast shadows.
    Batch& For(const GpuMesh& mesh, Blend blend, int group = 0, GLuint texture = 0);
    // Orders the batches and their instances and uploads them; counts instances and
    // triangles in view.
    void Upload(Renderer::FrameStats& stats);
    // Points the instance attributes (2 to 7) of the bound vertex array at the instance
    // buffer, from `firstInstance` on.
    void BindInstances(std::size_t firstInstance) const;

    const std::vector<Batch>& all() const { return batches; }

  private:
    std::vector<Batch> batches;
    std::map<std::tuple<const GpuMesh*, int, GLuint>, std::size_t> index;
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;  // bytes
    // Scratch, kept to avoid reallocating.
    std::vector<InstanceData> upload;
    std::vector<std::uint32_t> order;
    std::vector<InstanceData> sorted;
};

}  // namespace engine
