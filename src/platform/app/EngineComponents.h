#pragma once
// Registers every component type of the engine layer (physics, render, audio, ui, input,
// animation, navigation and the sandbox demo) by name.

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
