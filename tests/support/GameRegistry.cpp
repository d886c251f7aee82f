/*
 * Passes the engine on to the game's own component registration.
 */
#include "support/GameRegistry.h"

#include "game/GameComponents.h"

namespace nftest {

void RegisterGameForTests(engine::Engine& engine) {
    RegisterGameComponents(engine);
}

}  // namespace nftest
