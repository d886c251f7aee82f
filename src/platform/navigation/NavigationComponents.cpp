/*
 * Registers each navigation component type with the given registry; a new type needs its own
 * Register call here.
 */
#include "platform/navigation/NavigationComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"

namespace engine {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshSurface>();
    registry.Register<NavMeshAgent>();
}

}  // namespace engine
