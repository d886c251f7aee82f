#pragma once
// Draws lines, trails and particles as camera-facing strips and sprites built on the CPU
// each frame (soft-edged, fogged; alpha-blended ones first, then additive ones), then the
// gizmo lines (hard, unfogged), over the finished solid scene without writing depth.

#include <memory>
#include <vector>

#include "platform/render/GlDialect.h"
#include "platform/render/Renderer.h"
#include "platform/render/RibbonBuilder.h"

namespace engine {

class DrawableSet;
class GlProgram;
struct FrameView;

class StripPass {
  public:
    StripPass();
    ~StripPass();
    StripPass(const StripPass&) = delete;
    StripPass& operator=(const StripPass&) = delete;

    // `gizmoLines`: pairs of vertices, drawn as GL lines.
    void Draw(const FrameView& view, DrawableSet& drawables,
              const std::vector<RibbonVertex>& gizmoLines, Renderer::FrameStats& stats);

  private:
    void Build(const FrameView& view, DrawableSet& drawables);
    void Upload(const std::vector<RibbonVertex>& vertices);

    std::unique_ptr<GlProgram> soft;
    GLuint vao = 0;
    GLuint buffer = 0;
    std::size_t capacity = 0;  // bytes
    // Per-frame vertices and scratch, kept to avoid reallocating.
    std::vector<RibbonVertex> alpha;
    std::vector<RibbonVertex> additive;
    std::vector<Vec3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
};

}  // namespace engine
