/*
 * Connects the timeline module to the engine: one function registers the player component type,
 * the other sets the load function for timeline assets.
 */
#include "platform/timeline/TimelineComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Resources.h"
#include "platform/timeline/TimelineLoader.h"
#include "platform/timeline/TimelinePlayer.h"

namespace engine {

void RegisterTimelineComponents(ComponentRegistry& registry) {
    registry.Register<TimelinePlayer>();
}

void RegisterTimelineAssets(Resources& resources) {
    resources.RegisterLoader<TimelineAsset>(&TimelineLoader::Load);
}

}  // namespace engine
