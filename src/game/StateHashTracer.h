#pragma once
// Writes the run's state hash to the trace every 60 frames (a "hash" event), so two runs that
// should agree (a recording and its replay, the gcc and clang builds) can be compared. Adds
// the game's part to the engine's hash while it runs: every active character's blood, every
// active gun's clip count and every wave's timers.

#include "platform/core/Component.h"

namespace engine {
class StateHash;
}

class StateHashTracer : public engine::Behaviour {
    NF_COMPONENT(StateHashTracer)
  public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

    // The game's part of the hash for the current scene.
    static void AddGameState(const engine::Scene& scene, engine::StateHash& hash);

    int interval = 60;  // frames between two hash events

  private:
    int contributorId = 0;  // 0 while not registered
};
