#pragma once
// The nightfall program: reads the command line, sets up logging, the trace and the engine,
// opens the first scene and runs the frame loop (headless, or in a window).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace engine {

class Engine;
class Window;
struct WindowSettings;

class Application {
  public:
    // Registers component types (engine and game) on a new engine.
    using Registrar = std::function<void(Engine& engine)>;

    Application(std::vector<std::string> args, Registrar registrar);
    ~Application();

    // Runs to the end; the process exit status (0 normal, 1 run failure, 2 bad arguments).
    int Run();

  private:
    int RunHeadless(Engine& engine);
    int RunWindowed(Engine& engine, Window& window);

    std::vector<std::string> arguments;
    Registrar registerComponents;
    AppOptions options;
    // Why the frame loop ended, for the trace's "end" record: "frames" (the --frames count or
    // a replay ran out) or "quit" (the game or the window asked to stop).
    const char* endReason = "frames";
};

}  // namespace engine
