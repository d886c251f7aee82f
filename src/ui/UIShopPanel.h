#pragma once
// The day-time shop on its own object: shows the player's chips while open and sells the
// automatic rifle for 6 chips (the first gun of GunKinds with a price, on the authored buy
// button), answering through the HUD's confirm panel; the close button hides the shop and
// resumes the waves the HUD paused when it opened it. Beside the rifle it sells the rows of
// the shop's table (ShopItemConfig) and every further priced gun, one card each, cloned from
// the card template into the card grid when the panel is created: things that last for the
// run (blood, armour, faster turrets, the spare turret by the supply box) and guns.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "items/ShopItemConfig.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiHandlers.h"
#include "world/GunKinds.h"

class MachineGunTurret;
class ShopItemCard;

class UIShopPanel : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(UIShopPanel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;

    // Bound to the shop's buy button: sells GunKinds::ShopGun().
    void OnBuyClicked();
    // Sells `gun` (a row of GunKinds): a player already holding one of its type pays nothing;
    // else with the chips it is put in hand and its price taken; short of them, the
    // not-enough-chips message. Either way but the last, its bought message.
    void OnBuyGun(const GunKind& gun);
    // Bound to the shop's close button.
    void OnCloseClicked();
    // Sells row `index` of the table (a card's buy button): with the chips and while the run
    // allows another, applies the row's effect, takes its price and shows its message; short
    // of chips, the not-enough-chips message; sold out, nothing.
    void OnBuyItem(int index);

    const std::vector<ShopItem>& Items() const { return items; }
    // Purchases of row `index` so far this run.
    std::int32_t Bought(int index) const;
    const std::vector<engine::Ref<ShopItemCard>>& Cards() const { return cards; }

    // Key of the not-enough-chips message (in Chinese "筹码不足，请您在战场中收集更多筹码！");
    // the rifle's message is its row's (GunKind::shopBought, "您已装备自动步枪，请前往战场杀敌！").
    static constexpr const char* kNotEnoughChips = "shop.not_enough_chips";
    static constexpr float kMaxArmour = 0.9f;  // fraction of a blow armour takes at most

    engine::Ref<engine::Label> txtChips;  // plain text
    // An inactive card (with a ShopItemCard) cloned once per table row into itemGrid.
    engine::Ref<engine::GameObject> itemCardTemplate;
    engine::Ref<engine::RectTransform> itemGrid;  // cards fill it row by row, top left first
    int gridColumns = 2;                          // [Limit: >= 1]
    engine::Vec2 cardSize{270.0f, 92.0f};         // UI units
    float cardGap = 8.0f;                         // UI units between cards
    // Every turret the turret rows improve, the spare one included.
    std::vector<engine::Ref<MachineGunTurret>> turrets;
    engine::Ref<engine::GameObject> spareTurret;  // inactive until the spare-turret row sells

  private:
    void UpdateChips();
    // The priced guns beyond the shop's gun, as items of the card grid.
    void AddGunItems();
    void BuildCards();
    // False when the effect has nothing to act on (no soldier, no spare turret left).
    bool Apply(const ShopItem& item);
    void ShowConfirm(std::string_view key);

    std::optional<std::int32_t> shownChips;  // what txtChips shows; empty before the first write
    std::vector<ShopItem> items;
    std::vector<std::int32_t> bought;  // per row of items
    std::vector<engine::Ref<ShopItemCard>> cards;
};
