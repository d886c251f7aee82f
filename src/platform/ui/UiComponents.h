#pragma once
// Registers the UI module's components (Canvas, RectTransform, Image, Label, Button) by name.

namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
