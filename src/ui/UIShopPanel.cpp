#include "ui/UIShopPanel.h"

#include "items/Backpack.h"
#include "platform/core/Trace.h"
#include "platform/ui/Texts.h"
#include "player/Character.h"
#include "ui/GameSceneCanvas.h"
#include "ui/LabelText.h"
#include "ui/UiConfirmPanel.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"

void UIShopPanel::Reflect(engine::FieldVisitor& v) {
    v("txtChips", txtChips);
}

void UIShopPanel::OnStart() {
    UpdateChips();
}

void UIShopPanel::OnFrame() {
    UpdateChips();
}

void UIShopPanel::DeclareUiHandlers(engine::UiHandlerTable& table) {
    table.Add("OnBuyClicked", this, &UIShopPanel::OnBuyClicked);
    table.Add("OnCloseClicked", this, &UIShopPanel::OnCloseClicked);
}

void UIShopPanel::UpdateChips() {
    const GameWorld* world = GameWorld::Instance();
    const Backpack* backpack = world != nullptr ? world->backpack.Get() : nullptr;
    if (backpack != nullptr && txtChips) {
        LabelText::ShowNumber(*txtChips, backpack->GetElementCount(backpack_element_type_gold),
                              shownChips);
    }
}

void UIShopPanel::OnBuyClicked() {
    const GameWorld* world = GameWorld::Instance();
    Character* player = world != nullptr ? world->player.Get() : nullptr;
    Backpack* backpack = world != nullptr ? world->backpack.Get() : nullptr;
    if (player == nullptr || backpack == nullptr) {
        return;
    }
    // A player without a gun is sold the rifle like one holding the pistol.
    const Weapon* weapon = player->CurrentWeapon();
    if (weapon == nullptr || weapon->weaponType != weapon_type_rifle) {
        if (backpack->GetElementCount(backpack_element_type_gold) < kRiflePrice) {
            ShowConfirm(kNotEnoughChips);
            return;
        }
        player->SetWeapon(weapon_type_rifle);
        backpack->RemoveElement(backpack_element_type_gold, kRiflePrice);
        if (engine::Trace::Enabled()) {
            engine::Trace::Emit(
                engine::TraceRecord{"purchase"}
                    .Add("weapon", static_cast<int>(weapon_type_rifle))
                    .Add("chips", backpack->GetElementCount(backpack_element_type_gold)));
        }
    }
    ShowConfirm(kRifleEquipped);
}

void UIShopPanel::OnCloseClicked() {
    gameObject().SetActive(false);
    const GameWorld* world = GameWorld::Instance();
    if (world != nullptr && world->waveManager) {
        world->waveManager->ResumeWave();
    }
}

void UIShopPanel::ShowConfirm(std::string_view key) {
    const GameWorld* world = GameWorld::Instance();
    const GameSceneCanvas* canvas = world != nullptr ? world->uiCanvas.Get() : nullptr;
    if (canvas != nullptr && canvas->confirmPanel) {
        canvas->confirmPanel->Show(engine::Texts::Of(engine()).Get(key));
    }
}
