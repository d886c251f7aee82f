#pragma once
// A message box with one confirm button: Show sets the message and shows the panel's own
// object, the confirm button hides it again.

#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiHandlers.h"

class UiConfirmPanel : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(UiConfirmPanel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;

    void Show(std::string_view tipsStr);
    // Bound to the panel's confirm button.
    void OnClickedConfirm();

    engine::Ref<engine::Label> txtTips;  // plain text
};
