/*
 * A click on the air-support button passes through two gates, first the chips in the backpack and
 * then readiness, before anything is spent. Readiness combines the button's own cooldown with a
 * scan of the scene's helicopters. An accepted call is announced through the message center, so
 * this panel never addresses a helicopter directly.
 */
#include "ui/UiMainPanel.h"

#include "foundation/MessageCenter.h"
#include "foundation/NotificationDef.h"
#include "items/Backpack.h"
#include "platform/core/Engine.h"
#include "platform/ui/Texts.h"
#include "ui/GameSceneCanvas.h"
#include "ui/UiTipsPanel.h"
#include "weapons/AttackHelicopter.h"
#include "world/GameWorld.h"

void UiMainPanel::Reflect(engine::FieldVisitor& v) {
    v("casCost", casCost);
    v("airforceBtn", airforceBtn);
}

void UiMainPanel::DeclareUiHandlers(engine::UiHandlerTable& table) {
    table.Add("OnCallAirForce", this, &UiMainPanel::OnCallAirForce);
}

bool UiMainPanel::IsAirForceReady() const {
    if (!airforceBtn || !airforceBtn->IsReady()) {
        return false;
    }
    // A click, not a frame: walking the scene's objects here costs nothing per frame.
    for (const auto& object : engine().scene().objects()) {
        // Inactive objects and those being destroyed are passed over, so a helicopter among them
        // cannot block the call.
        if (!object->activeInHierarchy() || object->IsDestroying()) {
            continue;
        }
        const AttackHelicopter* helicopter = object->GetComponent<AttackHelicopter>();
        if (helicopter != nullptr && !helicopter->IsHelicopterReady()) {
            return false;
        }
    }
    return true;
}

void UiMainPanel::OnCallAirForce() {
    const GameWorld* world = GameWorld::Instance();
    Backpack* backpack = world != nullptr ? world->backpack.Get() : nullptr;
    if (backpack == nullptr) {
        return;
    }
    // Chips are checked first, so a player short of them sees the tip even during the cooldown.
    if (backpack->GetElementCount(backpack_element_type_gold) < casCost) {
        const GameSceneCanvas* canvas = world->uiCanvas.Get();
        if (canvas != nullptr && canvas->tipsPanel) {
            canvas->tipsPanel->Show(engine::Texts::Of(engine()).Get(kNeedChipsKey));
        }
        return;
    }
    // This also covers a missing button, which counts as not ready, so the TriggerSkill call below
    // has a button to act on.
    if (!IsAirForceReady()) {
        return;
    }
    Quorvel::MessageCenter::PostMessage(NotificationDef::NOTIFICATION_ON_CALL_AIR_FORCE);
    backpack->RemoveElement(backpack_element_type_gold, casCost);
    airforceBtn->TriggerSkill();
}
