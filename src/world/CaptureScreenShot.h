#pragma once
// A debug aid: the "9" key of the main keyboard row saves the frame as CaptureScreenshot.png
// in the persistent data folder (overwriting the last one) and logs that folder. Without a
// window the screen logs that no screenshot is taken.

#include "platform/core/Component.h"

class CaptureScreenShot : public engine::Behaviour {
    NF_COMPONENT(CaptureScreenShot)
  public:
    void OnFrame() override;
};
