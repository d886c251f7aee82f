#pragma once
// Turns the aim stick into the blackboard's shoot direction: a deflection beyond about 0.55
// points the character along the stick mapped straight onto world x and z.

#include "platform/core/Component.h"

class Character;

class CharacterAim : public engine::Behaviour {
    NF_COMPONENT(CharacterAim)
  public:
    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<Character> character;
};
