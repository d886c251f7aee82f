#include "platform/app/Application.h"

// Sections, in order: the run's console and file log (RunLog) and one windowed frame (its
// frame cap, slower while waiting for focus or a gamepad); construction; the run (Run); the
// command line and the seed; making the engine; opening the window and the renderer
// (OpenScreen); the player's settings; the first scene; the headless and the windowed loop.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <thread>

#include "platform/app/AssetsFolder.h"
#include "platform/app/DataFolder.h"
#include "platform/app/EngineComponents.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/InputSetup.h"
#include "platform/app/LogFile.h"
#include "platform/app/TraceWriter.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/JobSystem.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Trace.h"
#include "platform/crash/CrashReportClient.h"
#include "platform/editor/EditorView.h"
#include "platform/input/InputRecording.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/Window.h"
#include "platform/render/WindowEvents.h"
#include "platform/render/WindowSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texts.h"
#include "platform/ui/Ui.h"

namespace engine {
namespace {

constexpr float kDefaultHeadlessDt = 1.0f / 60.0f;

// Console and log-file sinks for the run's lifetime. The console shows info and error lines,
// and the debug log only when `verbose`; the file gets every line, after a first one naming
// the build.
class RunLog {
  public:
    explicit RunLog(bool verbose) : file(DataFolder::PersistentDataPath() / "nightfall.log") {
        file.Write(LogLevel::Info, "nightfall " + std::string(BuildInfo::Summary()));
        console = Log::AddSink([verbose](LogLevel level, std::string_view text) {
            if (level == LogLevel::Debug && !verbose) {
                return;
            }
            std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
            std::fwrite(text.data(), 1, text.size(), stream);
            if (text.empty() || text.back() != '\n') {
                std::fputc('\n', stream);
            }
            std::fflush(stream);
        });
        if (file.IsOpen()) {
            fileSink = Log::AddSink(
                [this](LogLevel level, std::string_view text) { file.Write(level, text); });
            CrashReportClient::SetFatalFlush(&LogFile::FlushOpenFiles);
        }
    }
    ~RunLog() {
        Log::RemoveSink(console);
        if (fileSink != 0) {
            CrashReportClient::SetFatalFlush(nullptr);
            Log::RemoveSink(fileSink);
        }
    }

  private:
    int console = 0;
    int fileSink = 0;
    LogFile file;
};

// One frame of the windowed loop, with all it needs held by value (the options, the counters,
// the engine's and the window's addresses): in the browser it lives on after the call that
// started the loop has returned.
struct WindowedFrame {
    using Clock = std::chrono::steady_clock;

    AppOptions options;
    Engine* engine = nullptr;
    Window* window = nullptr;
    Clock::time_point last = Clock::now();
    int frame = 0;
    // Why the loop ended: "frames" or "quit" (see Application::endReason).
    const char* endReason = "frames";

    // The frame cap: --max-fps or the player's setting, and the game's target frame rate.
    int FrameCap() const {
        int cap = options.maxFps ? *options.maxFps : Settings::Of(*engine).current().window.maxFps;
        const int target = engine->time().targetFrameRate;
        if (target > 0 && (cap <= 0 || target < cap)) {
            cap = target;
        }
        return cap;
    }

    // Runs one frame; false when the loop ends.
    bool operator()() {
        if (options.frames && frame >= *options.frames) {
            return false;
        }
        const Clock::time_point frameStart = Clock::now();
        Screen& screen = Screen::Of(*engine);
        window->PollEvents(WindowEvents::Of(*engine), screen);
        if (window->closeRequested()) {
            endReason = "quit";
            return false;
        }
        {
            // A resize or F11 is the window's own change; the settings screen shows it.
            Settings& userSettings = Settings::Of(*engine);
            WindowSettings now = userSettings.current().window;
            const WindowSettings seen = window->CurrentSettings();
            now.width = seen.width;
            now.height = seen.height;
            now.fullscreen = seen.fullscreen;
            userSettings.NoteWindow(now);
        }
        for (const ScreenshotRequest& shot : options.screenshots) {
            if (shot.frame == frame + 1) {
                screen.Screenshot(shot.path);
            }
        }
        float dt = 0.0f;
        if (options.fixedDt) {
            dt = *options.fixedDt;
        } else {
            const Clock::time_point now = Clock::now();
            dt = std::min(std::chrono::duration<float>(now - last).count(),
                          engine->time().maximumDeltaTime);
            last = now;
        }
        engine->Step(InputSetup::FrameDelta(*engine, dt));
        ++frame;
        if (engine->QuitRequested()) {
            endReason = "quit";
            return false;
        }
        if (InputSetup::ReplayDone(*engine)) {
            return false;
        }
        // A paused frame still runs (input, UI, drawing) with no scaled time; one that waits
        // for the window's focus or a gamepad needs no more than 30 a second. The browser
        // paces its own frames.
        if (!FrameLoop::kBrowserPaced) {
            const bool waiting = engine->IsPausedFor("focus") || engine->IsPausedFor("gamepad");
            const int cap = waiting ? 30 : FrameCap();
            if (cap > 0) {
                std::this_thread::sleep_until(frameStart +
                                              std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(1.0 / cap)));
            }
        }
        return true;
    }
};

}  // namespace

Application::Application(std::vector<std::string> args, Registrar registrar)
    : arguments(std::move(args)), registerComponents(std::move(registrar)) {}

Application::~Application() = default;

int Application::Run() {
    if (const std::optional<int> done = ParseCommandLine()) {
        return *done;
    }
    // On the heap: in the browser the run outlives this call (see below).
    auto runLog = std::make_unique<RunLog>(options.verbose);
    // Reports are written once the first scene starts the client; from here on it keeps the
    // last log lines for them.
    CrashReportClient::SetReportFolder(DataFolder::PersistentDataPath() / "crashes");
    std::unique_ptr<TraceWriter> trace;
    if (!options.trace.empty()) {
        try {
            trace = std::make_unique<TraceWriter>(options.trace, nullptr);
        } catch (const std::exception& e) {
            std::cerr << "nightfall: " << e.what() << '\n';
            return 2;
        }
    }
    // The trace's last record, written as the run ends: the scene torn down after it is no
    // part of the run.
    const auto endTrace = [&trace](const char* reason) {
        if (trace) {
            Trace::Emit(TraceRecord{"end"}.Add("reason", std::string(reason)));
            trace.reset();
        }
    };

    std::unique_ptr<InputRecording> replay;
    try {
        replay = InputSetup::LoadReplay(options);
    } catch (const std::exception& e) {
        std::cerr << "nightfall: " << e.what() << '\n';
        return 1;
    }
    const std::uint64_t seed = ChooseSeed(replay.get());

    // Declared before the engine so that it outlives it: the renderer, an engine extension,
    // frees its GL objects while the window's context is still there.
    std::unique_ptr<Window> window;
    std::unique_ptr<Engine> engine = CreateEngine(seed);
    if (engine == nullptr) {
        return 1;
    }
    if (trace) {
        trace->SetEngine(engine.get());
        Trace::Emit(TraceRecord{"seed"}.Add("seed", std::to_string(seed)));
    }

    // The window and renderer come before the first scene, so components that draw or
    // listen to the window find them when the scene goes live.
    // Headless runs (tests, bots, benchmarks) use the defaults and never touch the file.
    const auto settingsFile = DataFolder::ConfigPath() / "settings.json";
    // The defaults carry the sections the game registered with its components.
    const UserSettings& defaults = Settings::Of(*engine).current();
    const UserSettings saved =
        options.headless ? defaults : UserSettings::Load(settingsFile, defaults);
    if (!OpenScreen(*engine, saved.window, window)) {
        return 1;
    }
    Settings& userSettings = ApplyUserSettings(*engine, window.get(), saved, settingsFile);

    if (!StartFirstScene(*engine, std::move(replay), seed)) {
        endTrace("error");
        return 1;
    }
    const int status = options.headless ? RunHeadless(*engine) : RunWindowed(*engine, *window);
    if (FrameLoop::kBrowserPaced && !options.headless) {
        // The page calls the frames from now on and the game lasts as long as the page: its
        // parts are handed over to it, never torn down.
        static_cast<void>(runLog.release());
        static_cast<void>(trace.release());
        static_cast<void>(engine.release());
        static_cast<void>(window.release());
        return status;
    }
    InputSetup::Finish(*engine, options);
    endTrace(endReason);
    if (window != nullptr) {
        // Remember the size and mode the player left the window in (the loop noted them).
        userSettings.Save();
    }
    return status;
}

std::optional<int> Application::ParseCommandLine() {
    try {
        options = CommandLine::Parse(arguments);
    } catch (const std::invalid_argument& e) {
        std::cerr << "nightfall: " << e.what() << '\n';
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << BuildInfo::VersionText();
        return 0;
    }
    return std::nullopt;
}

std::uint64_t Application::ChooseSeed(const InputRecording* replay) const {
    if (options.seed) {
        return *options.seed;
    }
    if (replay != nullptr) {
        return InputSetup::ReplaySeed(*replay);
    }
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32u) | device();
    std::cout << "nightfall: seed " << seed << " (replay with --seed " << seed << ")\n";
    return seed;
}

std::unique_ptr<Engine> Application::CreateEngine(std::uint64_t seed) const {
    std::unique_ptr<Engine> engine;
    try {
        const std::filesystem::path assets = AssetsFolder::Find(
            options.assets, std::getenv("NIGHTFALL_ASSETS"), AssetsFolder::ExecutableFolder());
        engine = std::make_unique<Engine>(EngineConfig{
            assets.string(), seed, options.threads.value_or(JobSystem::DefaultThreads())});
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return nullptr;
    }
    engine->SetExceptionReporter(
        [](const std::string& text) { CrashReportClient::ReportCaughtError(text); });
    if (options.noRecycling) {
        engine->SetCloneRecycling(false);
    }
    RegisterEngineModules(*engine);
    if (registerComponents) {
        registerComponents(*engine);
    }
    return engine;
}

bool Application::OpenScreen(Engine& engine, const WindowSettings& saved,
                             std::unique_ptr<Window>& window) const {
    if (options.headless) {
        if (options.width && options.height) {
            Screen::Of(engine).SetWindowSize(*options.width, *options.height, false);
        }
        if (!options.screenshots.empty()) {
            Log::Info(
                "nightfall: --screenshot-at needs a window; no screenshots are taken in a "
                "--headless run");
        }
        return true;
    }
    // The command line's window options win over the saved ones for this run.
    WindowSettings launch = saved;
    if (options.fullscreen) {
        launch.fullscreen = *options.fullscreen;
    }
    if (options.width && options.height) {
        launch.width = *options.width;
        launch.height = *options.height;
    }
    if (options.maxFps) {
        launch.maxFps = *options.maxFps;
    }
    try {
        window = Window::Open(launch, "Nightfall");
        WindowEvents::Of(engine).AttachWindow(window->native(), window->glContext());
        engine.AttachExtension(std::make_unique<Renderer>(engine, *window));
        engine.AttachExtension(std::make_unique<EditorView>(engine));
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
    const bool scripted =
        !options.inputScript.empty() || !options.replay.empty() || options.autoplay;
    window->SetPauseOnFocusLoss(launch.pauseOnFocusLoss && !scripted);
    Audio::Of(engine).OpenSoundCard();
    return true;
}

Settings& Application::ApplyUserSettings(Engine& engine, Window* window, const UserSettings& saved,
                                         const std::filesystem::path& file) const {
    // The player's settings take effect before the first scene (the UI scale, the key
    // bindings, the volumes). The window opened as the command line asked; that is not the
    // player's choice, so the window applier joins only afterwards.
    Settings& userSettings = Settings::Of(engine);
    // "auto" in the settings follows the system's language.
    const char* locale = std::getenv("LANG");
    Texts::Of(engine).SetSystemLanguage(locale != nullptr ? locale : "");
    if (window != nullptr) {
        userSettings.SetFile(file);
        userSettings.SetDefaultUiScale(window->DisplayUiScale(Ui::kMinScale, Ui::kMaxScale));
    }
    userSettings.Use(saved);
    if (window != nullptr) {
        userSettings.SetWindowApplier([window](const WindowSettings& s) {
            window->SetFullscreen(s.fullscreen);
            window->SetVsync(s.vsync);
            window->SetMaxFps(s.maxFps);
        });
    }
    return userSettings;
}

bool Application::StartFirstScene(Engine& engine, std::unique_ptr<InputRecording> replay,
                                  std::uint64_t seed) const {
    std::string scene = options.scene;
    if (scene.empty()) {
        scene =
            replay != nullptr ? InputSetup::ReplayScene(*replay) : engine.settings().firstScene();
    }
    try {
        InputSetup::Attach(engine, options, std::move(replay), seed, scene);
        engine.LoadSceneNow(scene);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
    return true;
}

int Application::RunHeadless(Engine& engine) {
    const float dt = options.fixedDt.value_or(kDefaultHeadlessDt);
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (InputSetup::ReplayDone(engine)) {
            break;
        }
        engine.Step(InputSetup::FrameDelta(engine, dt));
        if (engine.QuitRequested()) {
            endReason = "quit";
            break;
        }
    }
    return 0;
}

int Application::RunWindowed(Engine& engine, Window& window) {
    WindowedFrame step{options, &engine, &window};
    if (!FrameLoop::Run(step)) {
        return 0;  // the page runs the frames from here on
    }
    endReason = step.endReason;
    for (const ScreenshotRequest& shot : options.screenshots) {
        if (shot.frame > step.frame) {
            Log::Error("nightfall: no screenshot " + shot.path + ": the run ended after " +
                       std::to_string(step.frame) + " frames, before frame " +
                       std::to_string(shot.frame));
        }
    }
    return 0;
}

}  // namespace engine
