/*
 * Turns the CSS size of the page's #canvas element into whole device pixels, with WantedSize
 * scaling by what PixelRatio reports; a desktop build has only fixed answers.
 */
#include "platform/render/BrowserCanvas.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include <algorithm>
#include <cmath>

namespace engine::BrowserCanvas {

bool WantedSize(int& width, int& height) {
#ifdef __EMSCRIPTEN__
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) !=
        EMSCRIPTEN_RESULT_SUCCESS) {
        return false;
    }
    const double ratio = PixelRatio();
    // Rounds to the nearest pixel: 333 CSS pixels at ratio 1.5 make 499.5, so 500. A collapsed
    // canvas still gives 1.
    width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    return true;
#else
    static_cast<void>(width);
    static_cast<void>(height);
    return false;
#endif
}

float PixelRatio() {
#ifdef __EMSCRIPTEN__
    const double ratio = emscripten_get_device_pixel_ratio();
    return ratio > 0.0 ? static_cast<float>(ratio) : 1.0f;
#else
    return 1.0f;
#endif
}

}  // namespace engine::BrowserCanvas
