#pragma once
// A trigger volume in the level: a flashlight that enters it goes dark, and lights again when
// it leaves.

#include "platform/core/Component.h"

class FlashLightLightoffArea : public engine::Behaviour {
    NF_COMPONENT(FlashLightLightoffArea)
  public:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
