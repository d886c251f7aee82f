#include "game/GameComponents.h"

#include "platform/core/ComponentRegistry.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
    (void)registry;
}
