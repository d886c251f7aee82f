#pragma once
// Keeps a world-space label parallel to the screen: every frame its world rotation becomes
// the main camera's.

#include "platform/core/Component.h"

class UGuiFaceToCamera : public engine::Behaviour {
    NF_COMPONENT(UGuiFaceToCamera)
  public:
    void OnFrame() override;
};
