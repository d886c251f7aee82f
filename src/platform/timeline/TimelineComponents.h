#pragma once
// Registration of the timeline module: the TimelinePlayer component by name and the loader
// of timeline files (TimelineAsset).

namespace engine {

class ComponentRegistry;
class Resources;

void RegisterTimelineComponents(ComponentRegistry& registry);
void RegisterTimelineAssets(Resources& resources);

}  // namespace engine
