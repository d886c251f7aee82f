#include "platform/app/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace engine::FrameLoop {
namespace {

#ifdef __EMSCRIPTEN__
struct Loop {
    bool (*step)(void* context) = nullptr;
    void* context = nullptr;
};
Loop browserLoop;
#endif

}  // namespace

bool RunSteps(bool (*step)(void* context), void* context) {
#ifdef __EMSCRIPTEN__
    // Returns at once (no simulated infinite loop: unwinding this call would run the
    // destructors of everything above it); the browser calls the frames from here on.
    browserLoop = Loop{step, context};
    emscripten_set_main_loop(
        [] {
            if (!browserLoop.step(browserLoop.context)) {
                emscripten_cancel_main_loop();
            }
        },
        0, 0);
    return false;
#else
    while (step(context)) {
    }
    return true;
#endif
}

}  // namespace engine::FrameLoop
