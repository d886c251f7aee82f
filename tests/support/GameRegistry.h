#pragma once
// The game's component registration, as the executable does it.

namespace engine {
class ComponentRegistry;
}

namespace nftest {
void RegisterGameForTests(engine::ComponentRegistry& registry);
}
