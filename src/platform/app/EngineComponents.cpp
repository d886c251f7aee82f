/*
 * Gathers the registration calls of the engine's subsystems in one place, so that a new engine
 * gets them all from a single call. RegisterEngineModules covers the component types first and
 * then the asset loaders.
 */
#include "platform/app/EngineComponents.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/Engine.h"
#include "platform/input/InputComponents.h"
#include "platform/navigation/NavigationComponents.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/timeline/TimelineComponents.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiComponents.h"

namespace engine {

// A new family of engine components needs its call here, or its types stay unknown to the
// registry.
void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterAnimationComponents(registry);
    RegisterPhysicsComponents(registry);
    RegisterNavigationComponents(registry);
    RegisterRenderComponents(registry);
    RegisterInputComponents(registry);
    RegisterAudioComponents(registry);
    RegisterUiComponents(registry);
    RegisterTimelineComponents(registry);
}

// Animation assets take the whole engine, where the other loaders need only its resources.
void RegisterEngineModules(Engine& engine) {
    RegisterEngineComponents(engine.components());
    RegisterRenderAssets(engine.resources());
    RegisterAudioAssets(engine.resources());
    RegisterUiAssets(engine.resources());
    RegisterTimelineAssets(engine.resources());
    RegisterAnimationAssets(engine);
}

}  // namespace engine
