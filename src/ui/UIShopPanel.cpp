/*
 * OnCreate builds one list of items, the table's rows followed by the priced guns, and clones a
 * card for each. The position in that list is the shared key: it indexes the purchase counts and
 * is what a card passes back on a click. Effect rows are sold by OnBuyItem through Apply, while
 * gun rows and the authored buy button both end in OnBuyGun. Every frame the chip count is read
 * from the world's backpack and pushed to the label and the cards, so chips gained or spent
 * elsewhere show up as well.
 */
#include "ui/UIShopPanel.h"

#include <algorithm>
#include <string>

#include "items/Backpack.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"
#include "platform/ui/Texts.h"
#include "player/ActorBlood.h"
#include "player/Character.h"
#include "ui/GameSceneCanvas.h"
#include "ui/LabelText.h"
#include "ui/ShopItemCard.h"
#include "ui/UiConfirmPanel.h"
#include "waves/WaveManager.h"
#include "weapons/MachineGunTurret.h"
#include "world/GameWorld.h"

void UIShopPanel::Reflect(engine::FieldVisitor& v) {
    v("txtChips", txtChips);
    v("itemCardTemplate", itemCardTemplate);
    v("itemGrid", itemGrid);
    v("gridColumns", gridColumns, {.min = 1});
    v("cardSize", cardSize);
    v("cardGap", cardGap, {.min = 0});
    v("turrets", turrets);
    v("spareTurret", spareTurret);
}

void UIShopPanel::OnCreate() {
    items = ShopItemConfig::LoadTable(engine().resources());
    // The guns have to be appended before the counts are sized and the cards built, since both use
    // indices into the complete list.
    AddGunItems();
    bought.assign(items.size(), 0);
    BuildCards();
}

void UIShopPanel::AddGunItems() {
    const GunKind* shopGun = GunKinds::ShopGun();
    for (const GunKind& gun : GunKinds::All()) {
        // The shop's gun is recognised by address, not by type, so ShopGun has to return a pointer
        // into the same table that All walks. A price of 0 or less keeps a gun out of the grid.
        if (gun.price <= 0 || &gun == shopGun) {
            continue;
        }
        ShopItem item;
        // Type 0 becomes -1 and type 3 becomes -4, so no two gun types share an id.
        item.itemId = -1 - static_cast<std::int32_t>(gun.type);  // apart from the file's ids
        item.effect = ShopEffect::Gun;
        // For a gun the amount carries its type; OnBuyItem casts it back to find the gun again.
        item.amount = static_cast<float>(gun.type);
        item.price = gun.price;
        item.name = gun.shopName;
        item.text = gun.shopText;
        item.bought = gun.shopBought;
        items.push_back(std::move(item));
    }
}

void UIShopPanel::BuildCards() {
    engine::GameObject* cardTemplate = itemCardTemplate.Get();
    engine::RectTransform* grid = itemGrid.Get();
    if (cardTemplate == nullptr || grid == nullptr) {
        return;
    }
    const int columns = std::max(gridColumns, 1);
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::GameObject& object = engine().Instantiate(*cardTemplate, &grid->transform());
        object.name = "Item Card " + std::to_string(items[i].itemId);
        ShopItemCard* card = object.GetComponent<ShopItemCard>();
        engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
        if (card == nullptr || rect == nullptr) {
            // A clone that lacks either component is dropped, but its grid cell stays empty
            // because positions follow i. The card list can then be shorter than the items, which
            // is why a card keeps its own row index instead of relying on its place in the list.
            engine().Destroy(object);
            continue;
        }
        // Row by row from the grid's top left corner.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Anchors and pivot all sit at the top left corner, so the position is the offset of the
        // card's own top left corner, with y negative going down. With 2 columns, cards of 270 x
        // 92 and a gap of 8, i = 3 gives column 1, row 1 and the position (278, -100).
        rect->anchorMin = rect->anchorMax = {0.0f, 1.0f};
        rect->pivot = {0.0f, 1.0f};
        rect->sizeDelta = cardSize;
        rect->anchoredPosition = {static_cast<float>(column) * (cardSize.x + cardGap),
                                  -static_cast<float>(row) * (cardSize.y + cardGap)};
        card->Setup(*this, static_cast<int>(i), items[i]);
        // The template is inactive, so the clone is switched on here, once its texts and place are
        // set.
        object.SetActive(true);
        cards.emplace_back(card);
    }
}

std::int32_t UIShopPanel::Bought(int index) const {
    return index >= 0 && index < static_cast<int>(bought.size())
               ? bought[static_cast<std::size_t>(index)]
               : 0;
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
    // Without a backpack the cards are refreshed as if the player had 0 chips, while the label
    // above keeps its last number.
    const std::int32_t chips =
        backpack != nullptr ? backpack->GetElementCount(backpack_element_type_gold) : 0;
    for (const engine::Ref<ShopItemCard>& card : cards) {
        if (ShopItemCard* shown = card.Get()) {
            shown->Refresh(chips, Bought(shown->Index()));
        }
    }
}

void UIShopPanel::OnBuyItem(int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) {
        return;
    }
    const ShopItem& item = items[static_cast<std::size_t>(index)];
    // Guns leave before the purchase count is touched: their count stays 0, and OnBuyGun does its
    // own chip check and payment.
    if (item.effect == ShopEffect::Gun) {
        if (const GunKind* gun = GunKinds::Find(static_cast<weapon_type>(item.amount))) {
            OnBuyGun(*gun);
        }
        return;
    }
    std::int32_t& count = bought[static_cast<std::size_t>(index)];
    const GameWorld* world = GameWorld::Instance();
    Backpack* backpack = world != nullptr ? world->backpack.Get() : nullptr;
    if (backpack == nullptr || (item.maxBuys > 0 && count >= item.maxBuys)) {
        return;
    }
    if (backpack->GetElementCount(backpack_element_type_gold) < item.price) {
        ShowConfirm(kNotEnoughChips);
        return;
    }
    // The effect is applied before the chips are taken, so a row with nothing to act on costs
    // nothing and is not counted.
    if (!Apply(item)) {
        return;
    }
    backpack->RemoveElement(backpack_element_type_gold, item.price);
    ++count;
    if (engine::Trace::Enabled()) {
        engine::Trace::Emit(
            engine::TraceRecord{"purchase"}
                .Add("item", static_cast<int>(item.itemId))
                .Add("chips", backpack->GetElementCount(backpack_element_type_gold)));
    }
    // Refreshes the cards at once, so a row that has just sold out disables its button without
    // waiting for the next frame.
    UpdateChips();
    ShowConfirm(item.bought);
}

bool UIShopPanel::Apply(const ShopItem& item) {
    const GameWorld* world = GameWorld::Instance();
    Character* player = world != nullptr ? world->player.Get() : nullptr;
    ActorBlood* blood = player != nullptr ? player->Blood() : nullptr;
    switch (item.effect) {
        case ShopEffect::Heal:
            if (blood == nullptr) {
                return false;
            }
            blood->OnRemedy(static_cast<std::int32_t>(item.amount));
            return true;
        case ShopEffect::Armour:
            if (blood == nullptr) {
                return false;
            }
            // The sum is capped, so 0.8 plus a row amount of 0.3 ends at 0.9.
            blood->armour = std::clamp(blood->armour + item.amount, 0.0f, kMaxArmour);
            return true;
        case ShopEffect::TurretRate:
            for (const engine::Ref<MachineGunTurret>& turret : turrets) {
                if (Weapon* gun = turret ? turret->weapon.Get() : nullptr) {
                    // A factor on the current times, so purchases compound: an amount of 0.8
                    // bought twice leaves 0.64 of the original times. The loop does not ask
                    // whether a turret is active, so a listed spare turret is improved even before
                    // it is sold.
                    gun->weaponClip.bulletReadyTime *= item.amount;
                    gun->weaponClip.reloadTime *= item.amount;
                }
            }
            return true;
        case ShopEffect::ExtraTurret:
            // The turret's own active flag records the sale. Once it is active the effect fails,
            // and OnBuyItem takes no chips.
            if (!spareTurret || spareTurret->activeSelf()) {
                return false;
            }
            spareTurret->SetActive(true);
            return true;
        case ShopEffect::Gun:
            return false;  // sold by OnBuyGun
    }
    return false;
}

void UIShopPanel::OnBuyClicked() {
    if (const GunKind* gun = GunKinds::ShopGun()) {
        OnBuyGun(*gun);
    }
}

void UIShopPanel::OnBuyGun(const GunKind& gun) {
    const GameWorld* world = GameWorld::Instance();
    Character* player = world != nullptr ? world->player.Get() : nullptr;
    Backpack* backpack = world != nullptr ? world->backpack.Get() : nullptr;
    if (player == nullptr || backpack == nullptr) {
        return;
    }
    // A player without a gun is sold it like one holding another.
    const Weapon* weapon = player->CurrentWeapon();
    // Only the gun in hand is compared. If it is already of this type, the chip check and payment
    // are skipped and just the message appears.
    if (weapon == nullptr || weapon->weaponType != gun.type) {
        if (backpack->GetElementCount(backpack_element_type_gold) < gun.price) {
            ShowConfirm(kNotEnoughChips);
            return;
        }
        player->SetWeapon(gun.type);
        backpack->RemoveElement(backpack_element_type_gold, gun.price);
        if (engine::Trace::Enabled()) {
            engine::Trace::Emit(
                engine::TraceRecord{"purchase"}
                    .Add("weapon", static_cast<int>(gun.type))
                    .Add("chips", backpack->GetElementCount(backpack_element_type_gold)));
        }
    }
    ShowConfirm(gun.shopBought);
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
    // Without a HUD canvas or confirm panel the message is dropped; a purchase made before this
    // call stands.
    const GameSceneCanvas* canvas = world != nullptr ? world->uiCanvas.Get() : nullptr;
    if (canvas != nullptr && canvas->confirmPanel) {
        canvas->confirmPanel->Show(engine::Texts::Of(engine()).Get(key));
    }
}
