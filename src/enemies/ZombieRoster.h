#pragma once
// Every zombie controller of one engine between its creation and its destruction, so that the
// living can be counted without walking each zombie's model (a night's thousands of zombies
// have dozens of objects each). Order is not kept: a removal moves the last entry into its slot.

#include <span>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

class AiController;

class ZombieRoster : public engine::EngineExtension {
  public:
    explicit ZombieRoster(engine::Engine& engine);

    static ZombieRoster& Of(engine::Engine& engine) { return engine.Extension<ZombieRoster>(); }

    // Called by the controller's creation and destruction; a controller is listed once.
    void Add(AiController& controller);
    void Remove(AiController& controller);
    std::span<const engine::Ref<AiController>> Controllers() const { return controllers; }

  private:
    std::vector<engine::Ref<AiController>> controllers;
};
