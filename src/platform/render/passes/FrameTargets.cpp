/*
 * Owns two offscreen framebuffers and moves a frame's pixels through them. A frame runs
 * BeginScene, BeginOverlay, then Screenshot if wanted and CopyToWindow; BeginOverlay points
 * `drawn` at the target holding the picture, and the later steps read through that pointer.
 * Storage is made on first use and specified again only when the size changes.
 */
#include "platform/render/passes/FrameTargets.h"

#include <stb_image_write.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

// Puts GL into one known state, so that what an earlier pass or other GL code left on does not
// leak into the next drawing.
void BaselineState(GLuint framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    // Clears obey the write masks: if a pass such as BeamPass left depth writes off, the depth
    // clear in BeginScene would do nothing without this.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    // Unit 0 is selected first because the unbind acts on the active unit; textures on other units
    // stay bound.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

}  // namespace

FrameTargets::~FrameTargets() {
    Release(scene);
    Release(overlay);
}

// Makes the GL names once and respecifies their storage on a resize, so the names stay the same.
// It leaves other bindings behind, which is why callers bind their target afterwards.
void FrameTargets::Ensure(Target& target, int width, int height, bool withDepth, const char* what) {
    if (target.framebuffer != 0 && width == target.width && height == target.height) {
        return;
    }
    if (target.framebuffer == 0) {
        glGenFramebuffers(1, &target.framebuffer);
        glGenTextures(1, &target.color);
        if (withDepth) {
            glGenRenderbuffers(1, &target.depth);
        }
    }
    // Recorded before the completeness check, so a target that fails it logs one error per size
    // change rather than one per frame.
    target.width = width;
    target.height = height;
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has a single level, and GL's default minifying filter expects mipmaps; without
    // this it could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (withDepth) {
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  target.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error(std::string(what) + " " + std::to_string(width) + "x" + std::to_string(height) +
                   " is incomplete");
    }
}

void FrameTargets::Release(Target& target) {
    if (target.framebuffer != 0) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteTextures(1, &target.color);
        if (target.depth != 0) {
            glDeleteRenderbuffers(1, &target.depth);
        }
    }
    // Zeroed names make a second Release harmless and let Ensure create the target afresh.
    target = {};
}

void FrameTargets::BeginScene(int width, int height, Color background) {
    Ensure(scene, width, height, true, "Render target");
    // Must come before the clear, which acts on the bound framebuffer and is limited by the
    // scissor and write masks reset here.
    BindScene();
    glClearColor(background.r, background.g, background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void FrameTargets::BindScene() {
    BaselineState(scene.framebuffer, scene.width, scene.height);
}

void FrameTargets::BeginOverlay(int width, int height) {
    if (width == scene.width && height == scene.height) {
        drawn = &scene;
    } else {
        Ensure(overlay, width, height, false, "Overlay target");
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, overlay.framebuffer);
        // Only colour is copied, as the overlay has no depth and GL allows linear filtering for
        // colour alone. A 960x540 scene going to 1920x1080 has each pixel spread over about 2x2.
        glBlitFramebuffer(0, 0, scene.width, scene.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        drawn = &overlay;
    }
    // Needed even when the scene is its own overlay target, to drop the state the scene passes
    // left.
    BindOverlay();
}

void FrameTargets::BindOverlay() {
    BaselineState(drawn->framebuffer, drawn->width, drawn->height);
}

void FrameTargets::Screenshot(const std::string& path) {
    const int width = drawn->width;
    const int height = drawn->height;
    // Read as RGBA (the one format every GL dialect reads), kept as RGB.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn->framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    // A row is width * 4 bytes, already a multiple of the pack alignment of 4, so no padding is
    // written and the buffer fits exactly.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; PNG rows top to bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> flipped(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 comes from GL row 2 and output row 2 from GL row 0.
        const unsigned char* from =
            pixels.data() + static_cast<std::size_t>(width) * 4 * (height - 1 - y);
        unsigned char* to = flipped.data() + row * y;
        for (int x = 0; x < width; ++x) {
            std::copy_n(from + 4 * x, 3, to + 3 * x);
        }
    }
    // The error code keeps create_directories from throwing. Its value is not read: if the folder
    // is missing, the write below fails and logs the path.
    std::error_code ec;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row)) ==
        0) {
        Log::Error("Cannot write screenshot " + path);
        return;
    }
    Log::Info("Screenshot saved to " + path);
}

void FrameTargets::CopyToWindow(int windowWidth, int windowHeight, int x, int y) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawn->framebuffer);
    // Only the draw side becomes the window, so the clear blackens the window and leaves the
    // picture to be read intact.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // Source and destination have the same size, so nearest filtering copies pixel for pixel. A
    // 1600x900 picture at y = 50 in a 1600x1000 window leaves bars of 50 pixels above and below.
    glBlitFramebuffer(0, 0, drawn->width, drawn->height, x, y, x + drawn->width, y + drawn->height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine
