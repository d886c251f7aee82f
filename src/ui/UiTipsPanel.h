#pragma once
// A short banner message on the HUD that hides itself: Show sets the text and keeps the
// banner (the background image's object) visible for 2 seconds; a second Show restarts them.
// The panel's own object must stay active so that its timer runs; the banner is another one.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class UiTipsPanel : public engine::Behaviour {
    NF_COMPONENT(UiTipsPanel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnFrame() override;

    void Show(std::string_view tips);

    static constexpr float kShowTime = 2.0f;  // seconds

    engine::Ref<engine::Label> tmpTips;
    engine::Ref<engine::Image> tipsBg;  // its object is shown and hidden

  private:
    float leftTime = 0.0f;  // seconds the banner stays visible; hidden at 0 or less
};
