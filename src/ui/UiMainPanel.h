#pragma once
// The main in-game panel's air-support call: with enough chips, a ready skill button and no
// helicopter still busy, a click posts "NOTIFICATION_ON_CALL_AIR_FORCE", takes the cost and
// restarts the cooldown; without enough chips it shows "NEED 2 CHIPS!" on the tips banner.

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/UiHandlers.h"
#include "ui/SkillButton.h"

class UiMainPanel : public engine::Behaviour, public engine::UiHandlerProvider {
    NF_COMPONENT(UiMainPanel)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void DeclareUiHandlers(engine::UiHandlerTable& table) override;

    // Bound to the air-support button's click.
    void OnCallAirForce();

    // Fixed text: it names 2 chips whatever casCost holds.
    // Its text, "NEED 2 CHIPS!" in every language.
    static constexpr const char* kNeedChipsKey = "hud.need_chips";

    std::int32_t casCost = 2;  // chips taken per accepted call
    engine::Ref<SkillButton> airforceBtn;

  private:
    // The button is ready and no active helicopter of the scene is on a mission.
    bool IsAirForceReady() const;
};
