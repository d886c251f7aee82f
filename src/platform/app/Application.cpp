#include "platform/app/Application.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>

#include "platform/app/DataFolder.h"
#include "platform/app/EngineComponents.h"
#include "platform/app/TraceWriter.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Trace.h"

#ifndef NIGHTFALL_ASSETS
#define NIGHTFALL_ASSETS "assets"
#endif

namespace engine {
namespace {

constexpr float kDefaultHeadlessDt = 1.0f / 60.0f;

std::string AssetsRoot(const AppOptions& options) {
    if (!options.assets.empty()) {
        return options.assets;
    }
    if (const char* env = std::getenv("NIGHTFALL_ASSETS"); env != nullptr && env[0] != '\0') {
        return env;
    }
    return NIGHTFALL_ASSETS;
}

// Console and log-file sinks for the run's lifetime.
class RunLog {
  public:
    RunLog() {
        console = Log::AddSink([](LogLevel level, std::string_view text) {
            std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
            std::fwrite(text.data(), 1, text.size(), stream);
            if (text.empty() || text.back() != '\n') {
                std::fputc('\n', stream);
            }
            std::fflush(stream);
        });
        const auto path = DataFolder::PersistentDataPath() / "nightfall.log";
        file.open(path, std::ios::trunc);
        if (file) {
            fileSink = Log::AddSink([this](LogLevel level, std::string_view text) {
                file << (level == LogLevel::Error ? "E " : "I ") << text;
                if (text.empty() || text.back() != '\n') {
                    file << '\n';
                }
                file.flush();
            });
        }
    }
    ~RunLog() {
        Log::RemoveSink(console);
        if (fileSink != 0) {
            Log::RemoveSink(fileSink);
        }
    }

  private:
    int console = 0;
    int fileSink = 0;
    std::ofstream file;
};

}  // namespace

Application::Application(std::vector<std::string> args, Registrar registrar)
    : arguments(std::move(args)), registerComponents(std::move(registrar)) {}

Application::~Application() = default;

int Application::Run() {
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

    RunLog runLog;
    std::unique_ptr<TraceWriter> trace;
    if (!options.trace.empty()) {
        try {
            trace = std::make_unique<TraceWriter>(options.trace, nullptr);
        } catch (const std::exception& e) {
            std::cerr << "nightfall: " << e.what() << '\n';
            return 2;
        }
    }

    std::uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        std::random_device device;
        seed = (static_cast<std::uint64_t>(device()) << 32u) | device();
        std::cout << "nightfall: seed " << seed << " (replay with --seed " << seed << ")\n";
    }

    std::unique_ptr<Engine> engine;
    try {
        engine = std::make_unique<Engine>(EngineConfig{AssetsRoot(options), seed});
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return 1;
    }
    if (trace) {
        trace->SetEngine(engine.get());
        Trace::Emit(TraceRecord{"seed"}.Add("seed", std::to_string(seed)));
    }
    RegisterEngineComponents(engine->components());
    if (registerComponents) {
        registerComponents(*engine);
    }

    const std::string scene =
        options.scene.empty() ? engine->settings().firstScene() : options.scene;
    try {
        engine->LoadSceneNow(scene);
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return 1;
    }

    if (!options.headless) {
        Log::Error("nightfall: this build has no window yet; run with --headless (see --help)");
        return 1;
    }
    return RunHeadless(*engine);
}

int Application::RunHeadless(Engine& engine) {
    const float dt = options.fixedDt.value_or(kDefaultHeadlessDt);
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        engine.Step(dt);
        if (engine.QuitRequested()) {
            break;
        }
    }
    return 0;
}

}  // namespace engine
