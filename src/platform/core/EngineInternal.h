#pragma once
// The calls on an Engine that only the engine's own core makes: objects and components
// report activation, enabling and new components; the scene loader and Instantiate copy
// hierarchies. Game code never includes this header.

namespace engine {

class Component;
class Engine;
class GameObject;
class Scene;

struct EngineInternal {
    // Called by GameObject::SetActive: `root` and its descendants that follow it (own flag
    // on) turn to `active`.
    static void ApplyActivation(Engine& engine, GameObject& root, bool active);
    // Called by Component::SetEnabled.
    static void OnEnabledChanged(Engine& engine, Component& component);
    // Called by GameObject::AddComponent.
    static void OnComponentAdded(Engine& engine, Component& component);

    // Copies a hierarchy into `target` without running any lifecycle; fields are copied and
    // references inside the hierarchy point into the copy. The copy's root is placed at the
    // original's world placement and left inactive: the caller parents it, then calls
    // SetActive(original.activeSelf()). Used by Instantiate, the scene loader and tests that
    // build a template's copy by hand.
    static GameObject& CloneInto(Scene& target, const GameObject& original);
};

}  // namespace engine
