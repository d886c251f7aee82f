/*
 * Renders the frame's batches with a single shader program in one walk over the list. Draw sets
 * depth and culling state, has SetLighting load the uniforms, then changes texture and blend state
 * when a batch differs from the one before. It relies on the order MeshBatches::Upload leaves, and
 * on ShadowPass::Plan having run, since the shadow textures, sizes and matrices come from there.
 */
#include "platform/render/passes/MeshPass.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/passes/FrameView.h"
#include "platform/render/passes/GpuAssets.h"
#include "platform/render/passes/LightSet.h"
#include "platform/render/passes/MeshBatches.h"
#include "platform/render/passes/ShadowPass.h"

namespace engine {

MeshPass::MeshPass()
    : lit(std::make_unique<GlProgram>("lit", shaders::kLitVertex, shaders::kLitFragment)) {}

MeshPass::~MeshPass() = default;

void MeshPass::SetLighting(const FrameView& view, const LightSet& set, const ShadowPass& shadows) {
    // glUniform calls go to the program in use, so Draw calls Use before this.
    GlProgram& p = *lit;
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(view.eye));
    glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(view.ambient));
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(view.fogColor));
    glUniform1f(p.Uniform("uFogDensity"), view.fogDensity);
    // Builds the name of an array element, such as "uPointColor[3]".
    const auto at = [](const char* name, std::size_t i) {
        return std::string(name) + "[" + std::to_string(i) + "]";
    };
    // Elements past the count keep values from earlier frames, so each count has to be sent along
    // with its array.
    glUniform1i(p.Uniform("uDirectionalCount"), static_cast<GLint>(set.directional.size()));
    for (std::size_t i = 0; i < set.directional.size(); ++i) {
        glUniform3fv(p.Uniform(at("uDirectionalDirection", i).c_str()), 1,
                     glm::value_ptr(set.directional[i].first));
        glUniform3fv(p.Uniform(at("uDirectionalColor", i).c_str()), 1,
                     glm::value_ptr(set.directional[i].second));
    }
    glUniform1i(p.Uniform("uPointCount"), static_cast<GLint>(set.points.size()));
    for (std::size_t i = 0; i < set.points.size(); ++i) {
        const PointLight& l = set.points[i];
        // The range travels in w, beside the position; spot lights do the same, with cosOuter in
        // the w of the direction.
        glUniform4f(p.Uniform(at("uPointPositionRange", i).c_str()), l.position.x, l.position.y,
                    l.position.z, l.range);
        glUniform3fv(p.Uniform(at("uPointColor", i).c_str()), 1, glm::value_ptr(l.color));
    }
    glUniform1i(p.Uniform("uSpotCount"), static_cast<GLint>(set.spots.size()));
    for (std::size_t i = 0; i < set.spots.size(); ++i) {
        const SpotLight& l = set.spots[i];
        glUniform4f(p.Uniform(at("uSpotPositionRange", i).c_str()), l.position.x, l.position.y,
                    l.position.z, l.range);
        glUniform4f(p.Uniform(at("uSpotDirectionCos", i).c_str()), l.direction.x, l.direction.y,
                    l.direction.z, l.cosOuter);
        glUniform3fv(p.Uniform(at("uSpotColor", i).c_str()), 1, glm::value_ptr(l.color));
    }
    // Texture units: 0 the batch's texture, 1 and 2 the shadow maps.
    const ShadowMap& directional = shadows.directional();
    const ShadowMap& spot = shadows.spot();
    glUniform1i(p.Uniform("uAlbedo"), 0);
    glUniform1i(p.Uniform("uDirShadowMap"), 1);
    glUniform1i(p.Uniform("uSpotShadowMap"), 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, directional.texture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, spot.texture);
    // Back to unit 0, because Draw binds the batch textures without choosing a unit itself.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(p.Uniform("uShadowTaps"), shadows.quality() == ShadowQuality::High ? 3 : 2);
    glUniform1i(p.Uniform("uDirShadowOn"), directional.active ? 1 : 0);
    glUniform1f(p.Uniform("uShadowAmbient"), 0.45f);
    glUniformMatrix4fv(p.Uniform("uDirShadowMatrix"), 1, GL_FALSE,
                       glm::value_ptr(directional.viewProjection));
    // The first component is one texel in texture coordinates, 1/2048 for a 2048 map. Size is 0
    // until Plan has run, which would make this a division by zero.
    glUniform3f(p.Uniform("uDirShadowParams"), 1.0f / static_cast<float>(directional.size),
                directional.normalOffset, directional.bias);
    // An index into the spots sent above, so this must be the same LightSet that Plan was given;
    // -1 means no spot light has a shadow.
    glUniform1i(p.Uniform("uSpotShadowIndex"), spot.active ? set.shadowSpot : -1);
    glUniformMatrix4fv(p.Uniform("uSpotShadowMatrix"), 1, GL_FALSE,
                       glm::value_ptr(spot.viewProjection));
    glUniform3f(p.Uniform("uSpotShadowParams"), 1.0f / static_cast<float>(spot.size),
                spot.normalOffset, spot.bias);
}

void MeshPass::Draw(const FrameView& view, const LightSet& lights, const ShadowPass& shadows,
                    const MeshBatches& batches, Renderer::FrameStats& stats) {
    // The view mirrors Z, which turns the counter-clockwise front faces of our meshes
    // clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Set here each time because ShadowPass::DrawMap leaves counter-clockwise fronts behind.
    glFrontFace(GL_CW);
    GlProgram& p = *lit;
    p.Use();
    SetLighting(view, lights, shadows);
    // Describes the state expected on entry: blending off and depth writes on. Neither is set
    // here, so opaque batches draw with whatever the caller left.
    Blend current = Blend::Opaque;
    GLuint boundTexture = 0;
    // Makes the real binding agree with boundTexture, or a first batch without a texture would
    // sample a leftover one.
    glBindTexture(GL_TEXTURE_2D, 0);
    // Uniforms persist in the program, so the 1 set for additive batches would otherwise carry
    // over into the next frame.
    glUniform1i(p.Uniform("uAdditive"), 0);
    for (const Batch& batch : batches.all()) {
        // Happens when all of a batch's instances are out of view and it holds just casters.
        if (batch.instances.empty()) {
            continue;
        }
        if (batch.texture != boundTexture) {
            boundTexture = batch.texture;
            glBindTexture(GL_TEXTURE_2D, boundTexture);
        }
        // Moves forward through the blend modes and has no way back to opaque, which works because
        // the batches are sorted by mode.
        if (batch.blend != current) {
            current = batch.blend;
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            if (current == Blend::Additive) {
                glBlendFunc(GL_ONE, GL_ONE);
                glUniform1i(p.Uniform("uAdditive"), 1);
            } else {
                // Colour already carries its alpha, so it is added whole: at alpha 0.25 the result
                // is the source plus 0.75 of what was there.
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        glBindVertexArray(batch.mesh->vao);
        // Writes into the bound vertex array, so it must follow the bind. It is repeated per batch
        // since batches of one mesh share that array.
        batches.BindInstances(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++stats.drawCalls;
    }
}

}  // namespace engine
