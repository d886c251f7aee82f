#pragma once
// The frame's render targets and its way into the window. The scene is drawn into a target
// at the render resolution; the overlays (UI) into one the size of the area the scene fills
// in the window (Screen::WindowViewport), into which the finished scene is first scaled, so
// text and sticks keep the window's sharpness when the render resolution is lowered. When
// the scene fills that area pixel for pixel, the two are one target. Screenshots read the
// overlay target, which is then copied into the window with black bars around.

#include <string>

#include "platform/core/Math.h"
#include "platform/render/GlDialect.h"

namespace engine {

class FrameTargets {
  public:
    FrameTargets() = default;
    ~FrameTargets();
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    // Sizes the scene target (pixels), binds it in the baseline state and clears it to
    // `background` (alpha ignored).
    void BeginScene(int width, int height, Color background);
    // Binds the scene target in the baseline state again (after the shadow maps).
    void BindScene();
    // The scene is finished: scales it into an overlay target of `width` x `height`
    // (pixels), unless that is the scene's own size.
    void BeginOverlay(int width, int height);
    // Binds the overlay target in the baseline state: the framebuffer with its viewport,
    // depth test, culling, scissor, stencil and blending off, no program, vertex array or
    // texture bound, and the pixel store at GL defaults.
    void BindOverlay();
    // Saves the overlay target as a PNG (RGB) at `path`, its folders made; one info line,
    // or one error line naming the path when the file cannot be written.
    void Screenshot(const std::string& path);
    // Copies the overlay target into the window's framebuffer (`windowWidth` x
    // `windowHeight` pixels) at x, y (from the bottom-left), clearing the rest to black.
    void CopyToWindow(int windowWidth, int windowHeight, int x, int y);

  private:
    struct Target {
        GLuint framebuffer = 0;
        GLuint color = 0;
        GLuint depth = 0;  // depth and stencil; the scene's only
        int width = 0;
        int height = 0;
    };
    static void Ensure(Target& target, int width, int height, bool withDepth, const char* what);
    static void Release(Target& target);

    Target scene;
    Target overlay;
    const Target* drawn = &scene;  // where the overlays go this frame
};

}  // namespace engine
