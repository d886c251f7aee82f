#pragma once
// Registers the physics components (colliders, Rigidbody, CharacterController) by name.

namespace engine {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
