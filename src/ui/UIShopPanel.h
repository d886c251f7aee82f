#pragma once
// The day-time shop on its own object: shows the player's chips while open and sells the
// automatic rifle for 6 chips, answering through the HUD's confirm panel; the close button
// hides the shop and resumes the waves the HUD paused when it opened it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiHandlers.h"

class UIShopPanel : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(UIShopPanel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnStart() override;
    void OnFrame() override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;

    // Bound to the shop's buy button.
    void OnBuyClicked();
    // Bound to the shop's close button.
    void OnCloseClicked();

    static constexpr std::int32_t kRiflePrice = 6;  // chips
    // Keys of its two messages (in Chinese "筹码不足，请您在战场中收集更多筹码！" and
    // "您已装备自动步枪，请前往战场杀敌！").
    static constexpr const char* kNotEnoughChips = "shop.not_enough_chips";
    static constexpr const char* kRifleEquipped = "shop.rifle_equipped";

    engine::Ref<engine::Label> txtChips;  // plain text

  private:
    void UpdateChips();
    void ShowConfirm(std::string_view key);

    std::optional<std::int32_t> shownChips;  // what txtChips shows; empty before the first write
};
