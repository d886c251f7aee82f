#pragma once
// The application's first scene: when created it starts the crash-report client (debug mode,
// the project's application identifier, the uncaught-error handler) and moves on to
// "StartScene2" at once.

#include "platform/core/Component.h"

class InitScene : public engine::Behaviour {
    NF_COMPONENT(InitScene)
  public:
    void OnCreate() override;
};
