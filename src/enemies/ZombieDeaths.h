#pragma once
// Counts the zombies' turns to death in one engine, so a list of zombies can tell that none
// of its entries can have died since it last looked, without reading any of them.
// Per engine; every AiController whose action type is set to death adds one.

#include <cstdint>

#include "platform/core/Engine.h"

class ZombieDeaths : public engine::EngineExtension {
  public:
    explicit ZombieDeaths(engine::Engine& engine);

    static ZombieDeaths& Of(engine::Engine& engine) { return engine.Extension<ZombieDeaths>(); }

    void Note() { ++count; }
    // Turns to death so far (a zombie set to death again counts again).
    std::uint64_t Count() const { return count; }

  private:
    std::uint64_t count = 0;
};
