#pragma once
// A crate through which the player opens the shop: its floating canvas (with the use button)
// shows only while the player stands in the box's trigger volume, and the button posts
// "NOTIFICATION_ON_OPEN_SHOP_PANEL". It does not look at day or night.

#include "platform/core/Component.h"
#include "platform/ui/UiHandlers.h"

class SupplyBox : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(SupplyBox)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;

    // Bound to the use button on the canvas.
    void OnUseClicked();

    engine::Ref<engine::GameObject> canvas;  // the floating canvas with the use button

  private:
    void ShowCanvasFor(const engine::Collider& other, bool show);
};
