#pragma once
// Keeps the frame rate up on weak machines: from its start it renders at 90% of the window's
// width (headless without a size given, of 1280), measures frames per second once every showTime
// seconds and, after five slow periods in a row, steps down to the next smaller width (80%, then
// 70%); two of those five count toward the next step, so three more slow periods step again. It
// never steps back up. A window whose shorter side is below the 720 px reference screen (a
// phone at a pixel ratio of 1, a small window) keeps its own size: lowered further, the HUD's
// small captions blur past reading.

#include <array>
#include <vector>

#include "platform/core/Component.h"

class DynamicResolution : public engine::Behaviour {
    NF_COMPONENT(DynamicResolution)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnFrame() override;

    float showTime = 1.0f;  // seconds of one sampling period

  private:
    struct Size {
        int width = 0;
        int height = 0;
    };
    // Whether the window is large enough to be rendered below its own size.
    bool MayLower();
    // Fills resolutionWidths from the full width.
    void InitSolutions();
    // The window's size in pixels; headless without one, 1280x720.
    Size FullSize();
    // Switches to `width` and the height that keeps the full size's aspect, full screen; logs
    // it.
    void SetResolution(int width);
    // Records one period's frame rate and steps down after enough slow ones.
    void SetResolutionReduce(float fps);

    int count = 0;               // frames of the current period
    float deltaTime = 0.0f;      // seconds of the current period
    std::vector<float> fpsList;  // frame rates of the slow periods in a row (at most 5)
    std::array<int, 3> resolutionWidths = {};  // 90%, 80%, 70% of the full width, pixels
    int lowestFps = 50;                        // a period below this many frames per second is slow
};
