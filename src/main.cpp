// Entry point: the engine's application with every game component registered and the
// autoplay bot installed (it acts only in --autoplay runs).

#include <string>
#include <vector>

#include "bot/AutoplayBot.h"
#include "game/GameComponents.h"
#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/sandbox/SandboxComponents.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    engine::Application app(std::move(args), [](engine::Engine& engine) {
        RegisterGameComponents(engine);
        engine::RegisterSandboxComponents(engine.components());
        AutoplayBot::Install(engine);
    });
    return app.Run();
}
