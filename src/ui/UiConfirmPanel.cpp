/*
 * Fills in a message and switches the panel's own object on or off; calling Show while it is open
 * just replaces the text.
 */
#include "ui/UiConfirmPanel.h"

void UiConfirmPanel::Reflect(engine::FieldVisitor& v) {
    v("txtTips", txtTips);
}

void UiConfirmPanel::DeclareUiHandlers(engine::UiHandlerTable& table) {
    table.Add("OnClickedConfirm", this, &UiConfirmPanel::OnClickedConfirm);
}

void UiConfirmPanel::Show(std::string_view tipsStr) {
    if (txtTips) {
        txtTips->text.assign(tipsStr);
    }
    // A missing label does not keep the panel from opening.
    gameObject().SetActive(true);
}

void UiConfirmPanel::OnClickedConfirm() {
    gameObject().SetActive(false);
}
