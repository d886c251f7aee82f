#pragma once
// Registration of the render module: its component types by name, and the Mesh loader for
// OBJ models (needed wherever scenes with models load, headless too).

namespace engine {

class ComponentRegistry;
class Resources;

void RegisterRenderComponents(ComponentRegistry& registry);
void RegisterRenderAssets(Resources& resources);

}  // namespace engine
