#pragma once
// How many times a zombie of this engine has turned dead. Lists of living zombies compare it
// with the count they last checked against: while it has not grown, none of theirs has died,
// and they need not look at any zombie to know it. Per engine; only grows.

#include <cstdint>

#include "platform/core/Engine.h"

class ZombieDeaths : public engine::EngineExtension {
  public:
    explicit ZombieDeaths(engine::Engine& engine);

    static ZombieDeaths& Of(engine::Engine& engine) { return engine.Extension<ZombieDeaths>(); }

    // Called by a controller whose action type turns to death from another type.
    void Count() { ++deaths; }
    std::uint64_t Deaths() const { return deaths; }

  private:
    std::uint64_t deaths = 0;
};
