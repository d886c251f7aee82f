#pragma once
// Registers every game component type by name, so scenes and templates can name them.

namespace engine {
class ComponentRegistry;
}

void RegisterGameComponents(engine::ComponentRegistry& registry);
