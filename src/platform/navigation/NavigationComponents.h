#pragma once
// Registers the navigation components (NavMeshSurface, NavMeshAgent) by name.

namespace engine {

class ComponentRegistry;

void RegisterNavigationComponents(ComponentRegistry& registry);

}  // namespace engine
