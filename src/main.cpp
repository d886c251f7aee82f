// Entry point: the engine's application with every game component registered.

#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::Application app(std::move(args), [](engine::Engine& engine) {
        RegisterGameComponents(engine);
    });
    return app.Run();
}
