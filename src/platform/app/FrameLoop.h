#pragma once
// Runs the windowed frame loop. On the desktop it is a plain loop and each frame paces itself;
// in the browser the page calls one frame per animation frame (the browser paces them, and
// the page stays responsive between them): Run keeps a copy of the frame and returns at once,
// and the caller must leave everything the frame uses alive, for the page's lifetime.

#include <memory>

namespace engine::FrameLoop {

#ifdef __EMSCRIPTEN__
inline constexpr bool kBrowserPaced = true;
#else
inline constexpr bool kBrowserPaced = false;
#endif

// The loop behind Run: `step(context)` once per frame until it returns false. True when the
// loop has ended here (the desktop); false when the page runs it on.
bool RunSteps(bool (*step)(void* context), void* context);

// Calls `frame()` until it returns false; true when the loop has ended here, with `frame`
// as it stood at the end (the desktop); false when the page runs a copy of it on.
template <typename Frame>
bool Run(Frame& frame) {
    Frame* running = &frame;
    if (kBrowserPaced) {
        // The page's copy, kept as long as the page: never freed.
        running = std::make_unique<Frame>(frame).release();
    }
    return RunSteps([](void* context) { return (*static_cast<Frame*>(context))(); }, running);
}

}  // namespace engine::FrameLoop
