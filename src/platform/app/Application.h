#pragma once
// The nightfall program: reads the command line, sets up logging, the trace and the engine,
// opens the first scene and runs the frame loop (headless, or in a window).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/CommandLine.h"

namespace engine {

class Engine;
class InputRecording;
class Settings;
class Window;
struct UserSettings;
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
    // The steps of Run, in order.
    // The options; an exit status when the run ends here (--help, --version, bad arguments).
    std::optional<int> ParseCommandLine();
    // --seed, the replay's, or a drawn one (printed, so the run can be replayed).
    std::uint64_t ChooseSeed(const InputRecording* replay) const;
    // The engine on the assets folder with every component registered; null (one line) when
    // it cannot start.
    std::unique_ptr<Engine> CreateEngine(std::uint64_t seed) const;
    // Headless: the screen size only. Windowed: the window (the command line over the saved
    // settings), the renderer, the editor and the sound card; false (one line) on failure.
    bool OpenScreen(Engine& engine, const WindowSettings& saved,
                    std::unique_ptr<Window>& window) const;
    Settings& ApplyUserSettings(Engine& engine, Window* window, const UserSettings& saved,
                                const std::filesystem::path& file) const;
    // The input set-up and the first scene (--scene, the replay's, or the settings' first);
    // false (one line) when either fails.
    bool StartFirstScene(Engine& engine, std::unique_ptr<InputRecording> replay,
                         std::uint64_t seed) const;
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
