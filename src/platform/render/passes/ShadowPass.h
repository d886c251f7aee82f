#pragma once
// Shadow maps: plans each frame's (the first directional light's, fitted to what the camera
// sees of the ground and snapped to its texels so it does not shimmer; at High also the
// brightest spot light's) and draws them depth-only from the opaque mesh batches, in view or
// casting into it. Maps are 2048 and 1024 texels a side at High, the directional one 1024 at
// Low, and 1 texel when unused (their samplers stay complete).

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/GlDialect.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowQuality.h"
#include "platform/render/passes/Frustum.h"

namespace engine {

class Camera;
class GlProgram;
class MeshBatches;
struct FrameView;
struct LightSet;

// A depth map and the light's view of the world it was drawn with.
struct ShadowMap {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    int size = 0;         // texels a side
    bool active = false;  // drawn this frame
    Mat4 viewProjection{1.0f};
    Frustum frustum;
    float normalOffset = 0.0f;  // metres (directional) or metres per metre (spot)
    float bias = 0.0f;          // depth units
};

class ShadowPass {
  public:
    ShadowPass();
    ~ShadowPass();
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // Decides this frame's maps (none at Off) and sizes them for `quality`.
    void Plan(ShadowQuality quality, const FrameView& view, const Camera& camera,
              const LightSet& lights);
    // Whether a sphere lies inside an active map's volume (it may cast into view).
    bool InVolume(Vec3 centre, float radius) const;
    // Draws the active maps from the batches that cast. Leaves its framebuffer bound.
    void Draw(const MeshBatches& batches, Renderer::FrameStats& stats);

    ShadowQuality quality() const { return level; }
    const ShadowMap& directional() const { return directionalMap; }
    const ShadowMap& spot() const { return spotMap; }

  private:
    void DrawMap(const ShadowMap& map, const MeshBatches& batches, Renderer::FrameStats& stats);

    std::unique_ptr<GlProgram> depth;
    ShadowMap directionalMap;
    ShadowMap spotMap;
    ShadowQuality level = ShadowQuality::High;
};

}  // namespace engine
