#pragma once
// The OpenGL the renderer speaks, the one place the two targets differ in it: desktop GL 3.3
// core through libepoxy, or WebGL 2 (OpenGL ES 3.0) in the browser. Shader sources are written
// once without a #version line; the dialect's header is put before each.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// The extensions' names (anisotropic filtering) after the core types they use.
#include <GLES2/gl2ext.h>
#else
#include <epoxy/gl.h>
#endif

namespace engine::gl {

#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader =
    "#version 300 es\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";
// The version line Dear ImGui's GL3 backend writes into its own shaders.
inline constexpr const char* kImGuiGlslVersion = "#version 300 es";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
inline constexpr const char* kImGuiGlslVersion = "#version 330";
#endif

// Whether the current context offers the extension (e.g. "GL_EXT_texture_filter_anisotropic").
bool HasExtension(const char* name);

}  // namespace engine::gl
