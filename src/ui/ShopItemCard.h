#pragma once
// One card of the shop's item grid, cloned by the shop panel from its card template for a row
// of the shop's table: the row's name, line and price, and a buy button that asks the panel
// to sell that row. The card greys its price out while the chips do not reach it and reads
// "SOLD OUT" once the run has bought the row as often as it allows.

#include <cstdint>

#include "items/ShopItemConfig.h"
#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiHandlers.h"

class UIShopPanel;

class ShopItemCard : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(ShopItemCard)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;

    // Bound to the card's buy button.
    void OnBuyItemClicked();
    // Fills the card for row `index` of `shop`'s table.
    void Setup(UIShopPanel& shop, int index, const ShopItem& item);
    // Price colour and button state for the chips in hand and the purchases so far; writes
    // the labels only when something changed.
    void Refresh(std::int32_t chips, std::int32_t bought);
    int Index() const { return index; }
    bool IsSoldOut() const { return soldOut; }

    static constexpr const char* kSoldOut = "shop.sold_out";  // key of "SOLD OUT"

    engine::Ref<engine::Label> txtName;
    engine::Ref<engine::Label> txtInfo;
    engine::Ref<engine::Label> txtPrice;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Label> txtBuy;
    engine::Color priceColor{1.0f, 0.84f, 0.3f, 1.0f};   // while the chips reach the price
    engine::Color shortColor{0.55f, 0.55f, 0.6f, 1.0f};  // while they do not

  private:
    engine::Ref<UIShopPanel> shop;
    int index = -1;
    std::int32_t price = 0;
    std::int32_t maxBuys = 0;
    int shownState = -1;  // what the labels show: 0 affordable, 1 short of chips, 2 sold out
    bool soldOut = false;
};
