/*
 * Samples the average frame rate and lowers the render width in steps of a tenth of the window's.
 * OnStart must run first: it computes the three widths SetResolutionReduce later picks from and,
 * if the window is large enough, applies the largest. OnFrame then hands one average per sampling
 * period to SetResolutionReduce, whose list of slow periods decides when to step. Target sizes
 * derive from the window, while the screen's render width tells which step is current.
 */
#include "world/DynamicResolution.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

namespace {

constexpr std::size_t kSlowPeriodsToStep = 5;
constexpr std::size_t kSlowPeriodsDropped = 3;

void LogResolutionChange(const char* what, int width, int height, int currentWidth,
                         int currentHeight) {
    // The design's own words; for the log file, not the player's console.
    engine::Log::Debug(std::string(what) + std::to_string(width) + " " + std::to_string(height) +
                       "  当前分辨率：" + std::to_string(currentWidth) + " " +
                       std::to_string(currentHeight));
}

}  // namespace

void DynamicResolution::Reflect(engine::FieldVisitor& v) {
    v("showTime", showTime);
}

void DynamicResolution::OnStart() {
    fpsList.reserve(kSlowPeriodsToStep);
    InitSolutions();
    if (MayLower()) {
        SetResolution(resolutionWidths[0]);
    }
}

bool DynamicResolution::MayLower() {
    const Size full = FullSize();
    return std::min(full.width, full.height) >= engine::Screen::kReferenceHeight;
}

void DynamicResolution::OnFrame() {
    count += 1;
    deltaTime += engine().time().deltaTime;
    if (deltaTime >= showTime) {
        // Divides by the time actually gathered, which can overshoot showTime by part of a frame:
        // 45 frames in 1.02 s give about 44.1.
        const float fps = static_cast<float>(count) / deltaTime;
        count = 0;
        deltaTime = 0.0f;
        SetResolutionReduce(fps);
    }
}

void DynamicResolution::InitSolutions() {
    const int width = FullSize().width;
    // The cast drops the fraction of the part taken off, so a width rounds up: 1280 gives 1152,
    // 1024 and 896, while 1366 starts at 1230.
    for (int i = 0; i < static_cast<int>(resolutionWidths.size()); ++i) {
        resolutionWidths[static_cast<std::size_t>(i)] =
            width - static_cast<int>(static_cast<float>(width * (i + 1)) * 0.1f);
    }
}

DynamicResolution::Size DynamicResolution::FullSize() {
    // The window's size, not the render resolution: that may be lowered already, by this
    // component in an earlier scene, and each scene would start lower again. Headless without
    // a size given, the screen's own 1280x720.
    const engine::Screen& screen = engine::Screen::Of(engine());
    if (screen.windowWidth() > 0 && screen.windowHeight() > 0) {
        return {screen.windowWidth(), screen.windowHeight()};
    }
    return {engine::Screen::kReferenceWidth, engine::Screen::kReferenceHeight};
}

void DynamicResolution::SetResolution(int width) {
    engine::Screen& screen = engine::Screen::Of(engine());
    const int currentWidth = screen.width();
    const int currentHeight = screen.height();
    const Size full = FullSize();
    // Multiplying before dividing keeps the integer ratio: 1152 * 720 / 1280 is 648, whereas 720 /
    // 1280 on its own would be 0.
    const int height = width * full.height / full.width;
    screen.SetResolution(width, height, true);
    LogResolutionChange("强制降低分辨率 目标分辨率为：", width, height, currentWidth,
                        currentHeight);
}

void DynamicResolution::SetResolutionReduce(float fps) {
    // A rate of exactly 50 is not slow, and one such period empties the list, so slow periods
    // count only in a row.
    if (static_cast<float>(lowestFps) > fps) {
        fpsList.push_back(fps);
    } else {
        fpsList.clear();
    }
    if (fpsList.size() < kSlowPeriodsToStep || !MayLower()) {
        return;
    }
    fpsList.erase(fpsList.begin(), fpsList.begin() + kSlowPeriodsDropped);
    engine::Screen& screen = engine::Screen::Of(engine());
    const int currentWidth = screen.width();
    const int currentHeight = screen.height();
    if (currentWidth < resolutionWidths.back()) {
        return;
    }
    const Size full = FullSize();
    // The widths run from large to small, so the first one below the current width is the next
    // step: 1152 goes to 1024. At 896 none is smaller and nothing changes.
    for (const int width : resolutionWidths) {
        if (width < currentWidth) {
            const int height = width * full.height / full.width;
            screen.SetResolution(width, height, true);
            LogResolutionChange("由于帧率太低，强制降低分辨率 目标分辨率为：", width, height,
                                currentWidth, currentHeight);
            return;
        }
    }
}
