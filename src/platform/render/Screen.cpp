/*
 * Holds the render resolution and the window size, and converts points between window, render and
 * 1280x720 reference coordinates. The render size follows the window until SetResolution pins it,
 * and the conversions use whatever both sizes are at the moment of the call. OverlayScale and
 * WindowToScreenPoint both start from WindowViewport, so they agree on the letterbox. Screenshot
 * paths queue up until TakeScreenshotRequests hands them over.
 */
#include "platform/render/Screen.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace engine {
namespace {

// The lower bound also keeps the divisions by renderWidth and renderHeight below away from zero.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 16384;

}  // namespace

Screen::Screen(Engine& engine) {
    (void)engine;
}

void Screen::SetResolution(int width, int height, bool fullscreen) {
    renderWidth = std::clamp(width, kMinSide, kMaxSide);
    renderHeight = std::clamp(height, kMinSide, kMaxSide);
    fullscreenFlag = fullscreen;
    // From here on SetWindowSize no longer copies the window's size; it can only turn the set one.
    explicitResolution = true;
}

void Screen::Screenshot(const std::string& path) {
    if (!hasWindow) {
        Log::Info("Screenshot " + path + " skipped: screenshots need a window (not --headless)");
        return;
    }
    screenshotRequests.push_back(path);
}

void Screen::SetWindowSize(int width, int height, bool fullscreen) {
    // A window (a phone) turned between landscape and portrait: a set resolution of the old
    // window's shape turns with it, at the same scale to the window, instead of shrinking
    // into bars across the new shape.
    const auto landscape = [](int w, int h) { return w > h; };
    // Needs a previous non-empty size, so the first window size never counts as a turn; square
    // shapes have no orientation to change.
    const bool turned = explicitResolution && winWidth > 0 && winHeight > 0 && width > 0 &&
                        height > 0 && winWidth != winHeight && width != height &&
                        renderWidth != renderHeight &&
                        landscape(winWidth, winHeight) != landscape(width, height) &&
                        landscape(renderWidth, renderHeight) == landscape(winWidth, winHeight);
    if (turned) {
        // Reads the old window size, so it must run before winWidth and winHeight are replaced:
        // 1280x720 in a 1920x1080 window turned to 1080x1920 becomes 720x1280.
        renderWidth = std::clamp(
            static_cast<int>(std::lround(static_cast<double>(width) * renderWidth / winWidth)),
            kMinSide, kMaxSide);
        renderHeight = std::clamp(
            static_cast<int>(std::lround(static_cast<double>(height) * renderHeight / winHeight)),
            kMinSide, kMaxSide);
    }
    winWidth = std::max(width, 0);
    winHeight = std::max(height, 0);
    if (!explicitResolution) {
        renderWidth = std::clamp(width, kMinSide, kMaxSide);
        renderHeight = std::clamp(height, kMinSide, kMaxSide);
        fullscreenFlag = fullscreen;
    }
}

std::vector<std::string> Screen::TakeScreenshotRequests() {
    std::vector<std::string> out;
    out.swap(screenshotRequests);
    return out;
}

Screen::Viewport Screen::WindowViewport() const {
    if (winWidth <= 0 || winHeight <= 0) {
        return {0, 0, renderWidth, renderHeight};
    }
    // Largest rectangle of the render aspect that fits, centred.
    const double scale = std::min(static_cast<double>(winWidth) / renderWidth,
                                  static_cast<double>(winHeight) / renderHeight);
    // For 1280x720 in a 1600x1200 window the scale is min(1.25, 1.67), giving 1600x900 at y = 150.
    Viewport v;
    // At least one pixel, since WindowToScreenPoint divides by these sizes.
    v.width = std::max(1, static_cast<int>(renderWidth * scale + 0.5));
    v.height = std::max(1, static_cast<int>(renderHeight * scale + 0.5));
    v.x = (winWidth - v.width) / 2;
    v.y = (winHeight - v.height) / 2;
    return v;
}

Vec2 Screen::OverlayScale() const {
    const Viewport v = WindowViewport();
    return {static_cast<float>(v.width) / static_cast<float>(renderWidth),
            static_cast<float>(v.height) / static_cast<float>(renderHeight)};
}

Vec2 Screen::WindowToScreenPoint(Vec2 windowPixel) const {
    const Viewport v = WindowViewport();
    if (winWidth <= 0 || winHeight <= 0) {
        return {windowPixel.x, static_cast<float>(renderHeight) - windowPixel.y};
    }
    // y is flipped first because the viewport is measured from the bottom. In the 1600x1200
    // example, window pixel (800, 600) becomes screen point (640, 360).
    const float fromBottom = static_cast<float>(winHeight) - windowPixel.y;
    return {(windowPixel.x - static_cast<float>(v.x)) * static_cast<float>(renderWidth) /
                static_cast<float>(v.width),
            (fromBottom - static_cast<float>(v.y)) * static_cast<float>(renderHeight) /
                static_cast<float>(v.height)};
}

Vec2 Screen::ToReferencePoint(Vec2 screenPoint) const {
    return {
        screenPoint.x * (static_cast<float>(kReferenceWidth) / static_cast<float>(renderWidth)),
        screenPoint.y * (static_cast<float>(kReferenceHeight) / static_cast<float>(renderHeight))};
}

Vec2 Screen::FromReferencePoint(Vec2 referencePoint) const {
    return {
        referencePoint.x * (static_cast<float>(renderWidth) / static_cast<float>(kReferenceWidth)),
        referencePoint.y *
            (static_cast<float>(renderHeight) / static_cast<float>(kReferenceHeight))};
}

}  // namespace engine
