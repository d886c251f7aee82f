#pragma once
// The actor's base controller: answers whether it stands on "Terrain" ground or falls, and
// turns jump and dodge requests into animator triggers while it is in locomotion.

#include <string_view>

#include "platform/core/Component.h"

namespace Quorvel {

class Blackboard;

class Brain : public engine::Behaviour {
    NF_COMPONENT(Brain)
  public:
    void OnCreate() override;

    // A 0.3-unit ray down from 0.15 above the origin hits the "Terrain" layer.
    bool IsGrounded() const;
    // Not rising (controller velocity y below 0.1) and not grounded.
    bool IsFalling() const;
    void OnJump();
    void OnDodge();
    void OnAttackO() {}
    void OnAttackX() {}
    void OnShowWeapon() {}

  protected:
    engine::Ref<Blackboard> blackboard;

  private:
    void TriggerIfInLocomotion(std::string_view trigger);
};

}  // namespace Quorvel
