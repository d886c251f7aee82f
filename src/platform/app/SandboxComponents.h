#pragma once
// The engine's own demo components, used by the Sandbox scene.

namespace engine {

class ComponentRegistry;

void RegisterSandboxComponents(ComponentRegistry& registry);

}  // namespace engine
