/*
 * Setup copies a table row's price and purchase limit into the card and writes its name and line
 * once. After that the owning panel calls Refresh repeatedly with the current chips and purchase
 * count, and the labels are rewritten only when the resulting state differs from the one shown. A
 * click carries no sale logic: it hands the stored row index back to the panel.
 */
#include "ui/ShopItemCard.h"

#include <string>

#include "platform/ui/Texts.h"
#include "ui/UIShopPanel.h"

void ShopItemCard::Reflect(engine::FieldVisitor& v) {
    v("txtName", txtName);
    v("txtInfo", txtInfo);
    v("txtPrice", txtPrice);
    v("buyButton", buyButton);
    v("txtBuy", txtBuy);
    v("priceColor", priceColor);
    v("shortColor", shortColor);
}

void ShopItemCard::DeclareUiHandlers(engine::UiHandlerTable& table) {
    table.Add("OnBuyItemClicked", this, &ShopItemCard::OnBuyItemClicked);
}

void ShopItemCard::OnBuyItemClicked() {
    if (UIShopPanel* panel = shop.Get()) {
        panel->OnBuyItem(index);
    }
}

void ShopItemCard::Setup(UIShopPanel& owner, int row, const ShopItem& item) {
    shop = &owner;
    index = row;
    price = item.price;
    maxBuys = item.maxBuys;
    // No state equals -1, so the first Refresh after Setup gets past its early return and writes
    // the labels.
    shownState = -1;
    engine::Texts& texts = engine::Texts::Of(engine());
    if (txtName) {
        txtName->text = texts.Get(item.name);
    }
    if (txtInfo) {
        txtInfo->text = texts.Get(item.text);
    }
}

void ShopItemCard::Refresh(std::int32_t chips, std::int32_t bought) {
    // A limit of 0 or less means unlimited. With maxBuys 2 and bought 2 the state is 2 however
    // many chips there are.
    soldOut = maxBuys > 0 && bought >= maxBuys;
    const int state = soldOut ? 2 : (chips >= price ? 0 : 1);
    if (state == shownState) {
        return;
    }
    shownState = state;
    if (txtPrice) {
        engine::Texts& texts = engine::Texts::Of(engine());
        txtPrice->text = soldOut      ? texts.Get(kSoldOut)
                         : price == 1 ? texts.Get("shop.price_one")
                                      : texts.Format("shop.price", price);
        txtPrice->color = state == 0 ? priceColor : shortColor;
    }
    if (buyButton) {
        buyButton->interactable = !soldOut;
    }
    if (txtBuy) {
        txtBuy->color = soldOut ? shortColor : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    }
}
