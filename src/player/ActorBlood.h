#pragma once
// The player's blood (hit points): damage, healing, the fill fraction for the HUD, and the
// one death report on the hit that takes it from positive to zero.

#include <cstdint>

#include "platform/core/Component.h"

class Character;

class ActorBlood final : public engine::Behaviour {
    NF_COMPONENT(ActorBlood)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnCreate() override;

    void OnDamage(std::int32_t nDamage);
    void OnRemedy(std::int32_t nRemedy);
    // curBlood / totolBlood: 1 when full, 0 when dead.
    float GetFillAmount() const;
    std::int32_t CurBlood() const { return curBlood; }

    std::int32_t totolBlood = 100;
    bool isActive = true;  // when false, damage and healing are ignored
    // Fraction of each blow's damage the soldier's armour takes, 0 to 0.9 (the shop's vest);
    // the rest, rounded to nearest, costs blood. 0: every blow costs its full damage.
    float armour = 0.0f;

  private:
    std::int32_t curBlood = 100;
    engine::Ref<Character> character;
};
