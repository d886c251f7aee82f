#pragma once
// The game's registration, as the executable does it.

namespace engine {
class Engine;
}

namespace nftest {
void RegisterGameForTests(engine::Engine& engine);
}
