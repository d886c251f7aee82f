#pragma once
// Draws the volumetric beams (a light's visible cone) additively over the finished solid
// scene, seen from inside and out, thinned by half the fog. Each beam is one draw of a unit
// cone scaled in the shader. Leaves additive blending on, depth writes and culling off.

#include <memory>

#include "platform/render/GlDialect.h"
#include "platform/render/Renderer.h"

namespace engine {

class DrawableSet;
class GlProgram;
struct FrameView;

class BeamPass {
  public:
    BeamPass();
    ~BeamPass();
    BeamPass(const BeamPass&) = delete;
    BeamPass& operator=(const BeamPass&) = delete;

    void Draw(const FrameView& view, DrawableSet& drawables, Renderer::FrameStats& stats);

  private:
    std::unique_ptr<GlProgram> beam;
    GLuint vao = 0;
    GLuint buffer = 0;
    GLsizei vertexCount = 0;
};

}  // namespace engine
