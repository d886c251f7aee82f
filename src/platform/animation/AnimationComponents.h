#pragma once
// Registration of the animation module: its component types by name (Animator, HandRig),
// and, per engine, the state behaviour registry with the AnimatorController loader. Call
// RegisterAnimationAssets before loading a scene whose animators name controller files.

namespace engine {

class ComponentRegistry;
class Engine;

void RegisterAnimationComponents(ComponentRegistry& registry);
void RegisterAnimationAssets(Engine& engine);

}  // namespace engine
