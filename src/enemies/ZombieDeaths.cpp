#include "enemies/ZombieDeaths.h"

ZombieDeaths::ZombieDeaths(engine::Engine& engine) {
    (void)engine;
}
