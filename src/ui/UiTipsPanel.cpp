/*
 * Show only sets the text and the timer; OnFrame counts the timer down and switches the banner to
 * match, so the banner appears on the next frame update.
 */
#include "ui/UiTipsPanel.h"

#include "platform/core/Engine.h"

void UiTipsPanel::Reflect(engine::FieldVisitor& v) {
    v("tmpTips", tmpTips);
    v("tipsBg", tipsBg);
}

void UiTipsPanel::OnFrame() {
    leftTime -= engine().time().deltaTime;
    if (!tipsBg) {
        return;
    }
    const bool visible = leftTime > 0.0f;
    engine::GameObject& banner = tipsBg->gameObject();
    // SetActive is called only when the visibility changes.
    if (banner.activeSelf() != visible) {
        banner.SetActive(visible);
    }
}

void UiTipsPanel::Show(std::string_view tips) {
    if (tmpTips) {
        tmpTips->text.assign(tips);
    }
    leftTime = kShowTime;
}
