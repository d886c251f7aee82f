/*
 * Registers the animation component types and asks for the engine's state behaviour registry; the
 * result is dropped because the request itself does the setup.
 */
#include "platform/animation/AnimationComponents.h"

#include "platform/animation/Animator.h"
#include "platform/animation/HandRig.h"
#include "platform/animation/StateBehaviourRegistry.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {

void RegisterAnimationComponents(ComponentRegistry& registry) {
    registry.Register<Animator>();
    registry.Register<HandRig>();
}

void RegisterAnimationAssets(Engine& engine) {
    StateBehaviourRegistry::Of(engine);
}

}  // namespace engine
