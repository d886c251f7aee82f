#pragma once
// The engine's own demo components (the Sandbox and RenderDemo scenes), in their own library
// outside the engine's: the executable, the render benchmark and the tests register them.

namespace engine {

class ComponentRegistry;

void RegisterSandboxComponents(ComponentRegistry& registry);

}  // namespace engine
