#pragma once
// Registers the input module's components (the on-screen stick) by name.

namespace engine {

class ComponentRegistry;

void RegisterInputComponents(ComponentRegistry& registry);

}  // namespace engine
