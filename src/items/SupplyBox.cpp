/*
 * Shows the shop canvas around the player's visits and turns its button into a posted message.
 * Enter and exit share one helper, which ignores other colliders and a missing canvas.
 */
#include "items/SupplyBox.h"

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "platform/physics/Collider.h"
#include "world/TagDef.h"

void SupplyBox::Reflect(engine::FieldVisitor& v) {
    v("canvas", canvas);
}

void SupplyBox::OnCreate() {
    // Hidden here whatever the scene saved, since no trigger event has come yet.
    if (canvas) {
        canvas->SetActive(false);
    }
}

void SupplyBox::OnTriggerEnter(engine::Collider& other) {
    ShowCanvasFor(other, true);
}

void SupplyBox::OnTriggerExit(engine::Collider& other) {
    ShowCanvasFor(other, false);
}

void SupplyBox::ShowCanvasFor(const engine::Collider& other, bool show) {
    if (other.gameObject().CompareTag(TagDef::Player) && canvas) {
        canvas->SetActive(show);
    }
}

void SupplyBox::DeclareUiHandlers(engine::UiHandlerTable& table) {
    table.Add("OnUseClicked", this, &SupplyBox::OnUseClicked);
}

void SupplyBox::OnUseClicked() {
    Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_OPEN_SHOP_PANEL);
}
