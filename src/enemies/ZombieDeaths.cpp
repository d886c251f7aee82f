#include "enemies/ZombieDeaths.h"

// Nothing to set up: the count starts at zero with its engine.
ZombieDeaths::ZombieDeaths(engine::Engine&) {}
