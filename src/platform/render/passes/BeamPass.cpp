/*
 * Uploads one capless tube of triangles at construction and reuses it for the beams, so a beam
 * costs one matrix, a few uniforms and a draw call. Draw sets its blend and depth state first,
 * then walks the tracked beams, taking the camera matrix, eye and fog from the FrameView.
 * Construction, drawing and destruction issue GL calls, so they need the context current.
 */
#include "platform/render/passes/BeamPass.h"

#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/VolumetricBeam.h"
#include "platform/render/passes/DrawableSet.h"
#include "platform/render/passes/FrameView.h"

namespace engine {

BeamPass::BeamPass()
    : beam(std::make_unique<GlProgram>("beam", shaders::kBeamVertex, shaders::kBeamFragment)) {
    // A unit cone: rings from the source (z = 0) to the end (z = 1) on the unit circle.
    constexpr int kSegments = 32;
    // Ring spacing widens from 0.05 at the source to 0.25 at the far end, which puts more vertices
    // near the source. Seven rings give 6 bands of 32 quads, so 6 * 32 * 6 = 1152 vertices.
    const std::array<float, 7> rings = {0.0f, 0.05f, 0.15f, 0.3f, 0.5f, 0.75f, 1.0f};
    std::vector<Vec3> vertices;
    for (std::size_t j = 0; j + 1 < rings.size(); ++j) {
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = static_cast<float>(i) / kSegments * 2.0f * kPi;
            const float a1 = static_cast<float>(i + 1) / kSegments * 2.0f * kPi;
            const Vec3 p00(std::cos(a0), std::sin(a0), rings[j]);
            const Vec3 p10(std::cos(a1), std::sin(a1), rings[j]);
            const Vec3 p01(std::cos(a0), std::sin(a0), rings[j + 1]);
            const Vec3 p11(std::cos(a1), std::sin(a1), rings[j + 1]);
            vertices.insert(vertices.end(), {p00, p10, p11, p00, p11, p01});
        }
    }
    vertexCount = static_cast<GLsizei>(vertices.size());
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vec3)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindVertexArray(0);
}

BeamPass::~BeamPass() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &buffer);
}

void BeamPass::Draw(const FrameView& view, DrawableSet& drawables, Renderer::FrameStats& stats) {
    // Set before the empty check, so the state left for the next pass is the same with or without
    // beams.
    glEnable(GL_BLEND);
    // Adding source to destination gives the same sum in either order, so beams need no sorting;
    // with depth writes off they do not hide each other.
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (drawables.beams.all().empty()) {
        return;
    }
    GlProgram& p = *beam;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(view.eye));
    glUniform1f(p.Uniform("uFogDensity"), view.fogDensity * 0.5f);
    glBindVertexArray(vao);
    for (auto& e : drawables.beams.all()) {
        const VolumetricBeam& b = *e.item;
        if (b.intensity <= 0.0f || b.length <= 0.0f) {
            continue;
        }
        // Position and rotation only: the object's scale is left out, since the beam's size comes
        // from the radius and length uniforms.
        const Mat4 model = glm::translate(Mat4(1.0f), b.transform().position()) *
                           glm::mat4_cast(b.transform().rotation());
        glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniform1f(p.Uniform("uStartRadius"), b.startRadius);
        glUniform1f(p.Uniform("uEndRadius"), b.EndRadius());
        glUniform1f(p.Uniform("uLength"), b.length);
        // The blend function ignores alpha, so alpha is multiplied into the colour here: (1, 0.8,
        // 0.4) at alpha 0.5 is sent as (0.5, 0.4, 0.2).
        glUniform3fv(p.Uniform("uColor"), 1, glm::value_ptr(Rgb(b.color, b.color.a)));
        glUniform1f(p.Uniform("uIntensity"), b.intensity);
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
        ++stats.drawCalls;
    }
}

}  // namespace engine
