#pragma once
// Registers every component type and asset loader of the engine layer (physics, render,
// audio, ui, input, animation, navigation and the sandbox demo) on an engine.

namespace engine {

class ComponentRegistry;
class Engine;

void RegisterEngineComponents(ComponentRegistry& registry);
// The components above plus the loaders of models, audio clips, sprites and animator
// controllers; what the application and the tests call on a new engine.
void RegisterEngineModules(Engine& engine);

}  // namespace engine
