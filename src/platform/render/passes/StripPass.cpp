/*
 * Draws lines, trails and particle bursts as camera-facing triangles built on the CPU each frame.
 * Draw calls Build, which sorts the geometry into an alpha-blended and an additive list, then
 * sends each list through the same vertex buffer and draws it before the next upload overwrites
 * it. Gizmo lines arrive ready made and go last.
 */
#include "platform/render/passes/StripPass.h"

#include <algorithm>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/passes/DrawableSet.h"
#include "platform/render/passes/FrameView.h"

namespace engine {

StripPass::StripPass()
    : soft(std::make_unique<GlProgram>("soft", shaders::kSoftVertex, shaders::kSoftFragment)) {
    glGenVertexArrays(1, &vao);
    // The vertex array records the layout and the buffer's name, so this setup is done once and
    // stays valid when Upload gives that buffer larger storage.
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto stride = static_cast<GLsizei>(sizeof(RibbonVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(RibbonVertex, edge)));
    glBindVertexArray(0);
}

StripPass::~StripPass() {
    glDeleteVertexArrays(1, &vao);
    glDeleteBuffers(1, &buffer);
}

void StripPass::Build(const FrameView& view, DrawableSet& drawables) {
    alpha.clear();
    additive.clear();
    for (auto& e : drawables.lines.all()) {
        const LineRenderer& line = *e.item;
        points = line.WorldPositions();
        // AddStrip takes a width and a colour per point, so a line's single values are repeated.
        widths.assign(points.size(), line.width);
        colors.assign(points.size(), line.color);
        RibbonBuilder::AddStrip(line.additive ? additive : alpha, points, widths, colors, view.eye,
                                view.minLineWidthPerMetre);
    }
    for (auto& e : drawables.trails.all()) {
        const TrailRenderer& trail = *e.item;
        // Also keeps the division by trail.time below away from zero.
        if (trail.time <= 0.0f) {
            continue;
        }
        points.clear();
        widths.clear();
        colors.clear();
        const auto add = [&](Vec3 p, float age) {
            // Share of the lifetime used up: with a time of 2 s, a point 0.5 s old has t = 0.25,
            // keeps 75% of its alpha and is a quarter of the way to endWidth.
            const float t = std::clamp(age / trail.time, 0.0f, 1.0f);
            points.push_back(p);
            widths.push_back(Lerp(trail.width, trail.endWidth, t));
            Color c = trail.color;
            c.a *= 1.0f - t;
            colors.push_back(c);
        };
        for (const TrailRenderer::Point& p : trail.points()) {
            // Expired points are passed over here, not removed from the trail.
            if (view.now - p.time <= trail.time) {
                add(p.position, view.now - p.time);
            }
        }
        const Vec3 head = trail.transform().position();
        // Carries the strip on to where the object is now. The point is left out when the last one
        // is already there, as it would add a segment of no length.
        if (points.empty() || Magnitude(head - points.back()) > 1e-4f) {
            add(head, 0.0f);
        }
        RibbonBuilder::AddStrip(trail.additive ? additive : alpha, points, widths, colors, view.eye,
                                view.minLineWidthPerMetre);
    }
    for (auto& e : drawables.bursts.all()) {
        const ParticleBurst& burst = *e.item;
        if (!burst.IsPlaying(view.now)) {
            continue;
        }
        const float age = view.now - burst.playTime();
        const float t = std::clamp(age / burst.lifetime, 0.0f, 1.0f);
        Color c = burst.color;
        c.a *= 1.0f - t;
        for (const ParticleBurst::Particle& p : burst.particles()) {
            // Particles shrink to 40% of their size as they fade: halfway through, the factor is
            // 0.7 and alpha is halved. Position uses the real age, not the clamped fraction.
            RibbonBuilder::AddBillboard(burst.additive ? additive : alpha, burst.PositionAt(p, age),
                                        burst.size * p.sizeScale * (1.0f - 0.6f * t), c, view.right,
                                        view.up);
        }
    }
}

void StripPass::Upload(const std::vector<RibbonVertex>& vertices) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t bytes = vertices.size() * sizeof(RibbonVertex);
    // Storage is kept between calls and at least doubles when too small. With enough room, new
    // vertices overwrite the buffer from the start.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
}

void StripPass::Draw(const FrameView& view, DrawableSet& drawables,
                     const std::vector<RibbonVertex>& gizmoLines, Renderer::FrameStats& stats) {
    Build(view, drawables);
    // Strips blend over the scene without writing depth, so they do not hide one another, and
    // culling is off so that either winding shows. Depth testing is left as the caller set it.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    GlProgram& p = *soft;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(view.eye));
    glUniform1f(p.Uniform("uFogDensity"), view.fogDensity);
    glUniform1i(p.Uniform("uSoft"), 1);
    glBindVertexArray(vao);
    const auto draw = [&](const std::vector<RibbonVertex>& vertices, GLenum mode) {
        // Skips the upload and the draw call, so an empty list does not count in the stats.
        if (vertices.empty()) {
            return;
        }
        Upload(vertices);
        glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
        ++stats.drawCalls;
    };
    // Source colour is added whole in both modes; alpha decides just how much of the background
    // remains, and in the additive mode all of it does.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw(alpha, GL_TRIANGLES);
    glBlendFunc(GL_ONE, GL_ONE);
    draw(additive, GL_TRIANGLES);
    if (!gizmoLines.empty()) {
        // Turned off for gizmos so they stay crisp and free of fog. Both uniforms are set again at
        // the start of the next Draw, so nothing has to be restored.
        glUniform1i(p.Uniform("uSoft"), 0);
        glUniform1f(p.Uniform("uFogDensity"), 0.0f);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Vertices are taken in pairs as plain line segments, unlike the triangles of the two
        // lists before.
        draw(gizmoLines, GL_LINES);
    }
}

}  // namespace engine
