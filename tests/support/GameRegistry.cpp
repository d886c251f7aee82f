#include "support/GameRegistry.h"

#include "game/GameComponents.h"

namespace nftest {

void RegisterGameForTests(engine::ComponentRegistry& registry) {
    RegisterGameComponents(registry);
}

}  // namespace nftest
