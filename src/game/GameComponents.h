#pragma once
// Registers every game component and animator state behaviour by name, so scenes, templates
// and animator controllers can name them.

namespace engine {
class Engine;
}

void RegisterGameComponents(engine::Engine& engine);
