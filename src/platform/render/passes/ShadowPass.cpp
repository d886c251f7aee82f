/*
 * Fits up to two light views to the frame and renders scene depth from them. Plan comes first: it
 * sizes the maps and sets their matrices, volumes and active flags. MeshBatches::Build then asks
 * InVolume which out-of-view meshes to keep, and Draw fills the active maps once
 * MeshBatches::Upload has placed the instances. The two ShadowMap members carry all of this
 * between the calls, and the lit pass reads them afterwards.
 */
#include "platform/render/passes/ShadowPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/passes/FrameView.h"
#include "platform/render/passes/GpuAssets.h"
#include "platform/render/passes/LightSet.h"
#include "platform/render/passes/MeshBatches.h"

namespace engine {
namespace {

// (Re)allocates a depth map of `size` texels a side.
void EnsureShadowMap(ShadowMap& map, int size) {
    // Plan calls this each frame, so storage is rebuilt just when the size changes, as it does
    // with a new quality level.
    if (map.framebuffer != 0 && map.size == size) {
        return;
    }
    if (map.framebuffer == 0) {
        glGenFramebuffers(1, &map.framebuffer);
        glGenTextures(1, &map.texture);
    }
    map.size = size;
    glBindTexture(GL_TEXTURE_2D, map.texture);
    // A 24-bit depth texture takes unsigned integers (WebGL 2 accepts nothing else).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // With the compare mode below, linear filtering blends the results of depth comparisons rather
    // than the depths themselves.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup passes where the reference depth is no greater than the stored one, so nothing
    // nearer to the light was drawn there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
    const GLenum noColour = GL_NONE;
    // There is no colour attachment, so colour output and reads are switched off for this
    // framebuffer.
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    // A failure is logged and nothing more; the map stays in use.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("Shadow map " + std::to_string(size) + "x" + std::to_string(size) +
                   " is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace

ShadowPass::ShadowPass()
    : depth(std::make_unique<GlProgram>("depth", shaders::kDepthVertex, shaders::kDepthFragment)) {}

ShadowPass::~ShadowPass() {
    for (ShadowMap* map : {&directionalMap, &spotMap}) {
        // Zero until the first Plan, when there is nothing to delete.
        if (map->framebuffer != 0) {
            glDeleteFramebuffers(1, &map->framebuffer);
            glDeleteTextures(1, &map->texture);
        }
    }
}

void ShadowPass::Plan(ShadowQuality quality, const FrameView& view, const Camera& camera,
                      const LightSet& set) {
    level = quality;
    // Cleared before anything else, so a frame without a suitable light, or with shadows off,
    // leaves no map active from the frame before.
    directionalMap.active = false;
    spotMap.active = false;
    // Runs before the return for Off, so both textures exist for the lit pass to bind at any
    // quality.
    EnsureShadowMap(directionalMap, quality == ShadowQuality::High  ? 2048
                                    : quality == ShadowQuality::Low ? 1024
                                                                    : 1);
    EnsureShadowMap(spotMap, quality == ShadowQuality::High ? 1024 : 1);
    if (quality == ShadowQuality::Off) {
        return;
    }
    if (!set.directional.empty()) {
        // Fitted to what the camera sees of the ground and of anything up to a tall zombie's
        // height above it: the frustum's corner rays cut at y = 0 and y = 2.5 (or at 60 m).
        // The light's view is anchored at the world origin and the box snapped to whole
        // texels in it, so the map does not shimmer as the camera moves.
        constexpr float kReach = 60.0f;
        constexpr float kCasterReach = 80.0f;  // towards the light, for tall or far casters
        const Mat4 inverse = glm::inverse(view.viewProjection);
        const Vec3 direction = Normalized(set.directional[0].first);
        // lookAt breaks down when the view direction is parallel to up, so a light within about 8
        // degrees of vertical uses Z instead.
        const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Up();
        const Mat4 lightView = glm::lookAt(-direction * 100.0f, Vec3(0.0f), up);
        // Starts inside out, so the first point sets both bounds.
        Vec3 low(1e30f);
        Vec3 high(-1e30f);
        for (int corner = 0; corner < 4; ++corner) {
            // Bit 0 picks left or right and bit 1 bottom or top, so 0 to 3 cover the four corners
            // of the far plane.
            const Vec4 ndc(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, 1.0f, 1.0f);
            const Vec4 far = inverse * ndc;
            const Vec3 ray = Normalized(Vec3(far) / far.w - view.eye);
            for (float height : {0.0f, 2.5f}) {
                float t = kReach;
                // From an eye at y = 10 with ray.y = -0.5, the heights 0 and 2.5 are met at t = 20
                // and 15. Level or rising rays never come down and keep the full reach. An eye
                // below 2.5 gets a negative t for that height, which the clamp lifts to the near
                // plane.
                if (ray.y < -1e-4f) {
                    t = std::clamp((height - view.eye.y) / ray.y, camera.nearClipPlane, kReach);
                }
                const Vec3 p(lightView * Vec4(view.eye + ray * t, 1.0f));
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
        ShadowMap& map = directionalMap;
        // The box is square with 2 m to spare, rounded up to a multiple of 4 so that texel size
        // changes in steps and not with each camera move: a span of 37.3 becomes 39.3, then 40.
        const float extent =
            std::ceil((std::max(high.x - low.x, high.y - low.y) + 2.0f) / 4.0f) * 4.0f;
        const float texel = extent / static_cast<float>(map.size);
        // Floor moves the centre by less than one texel, which the spare metre on each side
        // absorbs.
        const float cx = std::floor((low.x + high.x) * 0.5f / texel) * texel;
        const float cy = std::floor((low.y + high.y) * 0.5f / texel) * texel;
        const float half = extent * 0.5f;
        // The light looks down negative Z, so distances are negated: z from -130 to -90 gives a
        // near plane of 10, after the 80 m for casters, and a far plane of 131.
        const Mat4 projection = glm::ortho(cx - half, cx + half, cy - half, cy + half,
                                           -high.z - kCasterReach, -low.z + 1.0f);
        map.viewProjection = projection * lightView;
        map.frustum = Frustum(map.viewProjection);
        // One and a half texels, here in metres because an orthographic texel has the same size at
        // any distance.
        map.normalOffset = texel * 1.5f;
        map.bias = 0.0005f;
        map.active = true;
    }
    if (quality == ShadowQuality::High && set.shadowSpot >= 0) {
        const SpotLight& light = set.spots[static_cast<std::size_t>(set.shadowSpot)];
        const Vec3 up = std::abs(light.direction.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Up();
        // The full cone plus 4 degrees of margin: a cosOuter of 0.866 is a 30 degree half angle
        // and gives 64. The cap keeps clear of 180, where the perspective tangent has no bound.
        const float angle =
            std::min(std::acos(light.cosOuter) * 2.0f + 4.0f * kDeg2Rad, 170.0f * kDeg2Rad);
        ShadowMap& map = spotMap;
        // The floor of 0.5 keeps the far plane beyond the near plane at 0.2 for lights of tiny
        // range.
        map.viewProjection = glm::perspective(angle, 1.0f, 0.2f, std::max(light.range, 0.5f)) *
                             glm::lookAt(light.position, light.position + light.direction, up);
        map.frustum = Frustum(map.viewProjection);
        // About one and a half texels at any distance.
        map.normalOffset = 1.5f * 2.0f * std::tan(angle * 0.5f) / static_cast<float>(map.size);
        map.bias = 0.00005f;
        map.active = true;
    }
}

bool ShadowPass::InVolume(Vec3 centre, float radius) const {
    // The active flag is tested first because an inactive map still holds the frustum of the last
    // frame that used it.
    return (directionalMap.active && directionalMap.frustum.Contains(centre, radius)) ||
           (spotMap.active && spotMap.frustum.Contains(centre, radius));
}

void ShadowPass::Draw(const MeshBatches& batches, Renderer::FrameStats& stats) {
    for (const ShadowMap* map : {&directionalMap, &spotMap}) {
        if (map->active) {
            DrawMap(*map, batches, stats);
        }
    }
}

void ShadowPass::DrawMap(const ShadowMap& map, const MeshBatches& batches,
                         Renderer::FrameStats& stats) {
    // Depth only, back faces (seen from the light) only: the lit side of a closed mesh is
    // never compared with itself, which keeps acne off without a large bias; the polygon
    // offset covers the slopes. Our light views do not mirror, so fronts stay CCW.
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    // Neither the viewport nor the framebuffer is put back, so whatever draws next must set its
    // own.
    glViewport(0, 0, map.size, map.size);
    // glClear obeys the depth mask, and the strip pass leaves it off; without this the old depths
    // would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    GlProgram& p = *depth;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(map.viewProjection));
    for (const Batch& batch : batches.all()) {
        // Upload places casters directly after the instances in view, so one range starting at
        // firstInstance covers both.
        const std::size_t count = batch.instances.size() + batch.casters.size();
        if (!batch.casts || count == 0) {
            continue;
        }
        glBindVertexArray(batch.mesh->vao);
        batches.BindInstances(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

}  // namespace engine
