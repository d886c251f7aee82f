#pragma once
// Fires the player's current gun every frame while auto-aim has a target locked; the gun's
// clip limits the actual rate of fire.

#include "platform/core/Component.h"

class AiAutoAim;
class Character;

class AiAutoShoot : public engine::Behaviour {
    NF_COMPONENT(AiAutoShoot)
  public:
    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<Character> charactor;
    engine::Ref<AiAutoAim> autoAim;
};
