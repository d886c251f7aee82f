// Frames per second and draw calls of the render demo with a crowd of N zombie-sized meshes
// (instanced) at 1280x720, drawn by the real renderer in a real window. Without a display it
// runs itself again under xvfb-run (Mesa's software GL), so figures are for that setup.
// Usage: bench_render [--n COUNT] [--frames F] [--warmup W] [--shadows off|low|high]

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/GameComponents.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/render/ShadowQuality.h"
#include "platform/render/Window.h"
#include "platform/render/WindowEvents.h"
#include "platform/sandbox/CrowdField.h"
#include "platform/sandbox/SandboxComponents.h"

namespace {

// Runs this program again under a virtual display; returns only if that cannot start.
int RunUnderXvfb(int argc, char** argv) {
    // The marker survives the exec in the environment, so the second run skips the relaunch in
    // main even if it still finds no display; without it the program could start itself forever.
    setenv("NIGHTFALL_BENCH_XVFB", "1", 1);
    std::vector<char*> args;
    // execvp takes writable char pointers, so the fixed arguments live in named strings that
    // outlast the call.
    std::string xvfb = "xvfb-run";
    std::string a = "-a";
    std::string s = "-s";
    // One argument despite its spaces, since no shell splits it; -s passes it on as the virtual
    // server's options, with a screen as large as the window main opens.
    std::string screen = "-screen 0 1280x720x24";
    args.push_back(xvfb.data());
    args.push_back(a.data());
    args.push_back(s.data());
    args.push_back(screen.data());
    // Copying from index 0 makes this program the command xvfb-run starts: "bench_render --n 500"
    // becomes xvfb-run -a -s "-screen 0 1280x720x24" bench_render --n 500.
    for (int i = 0; i < argc; ++i) {
        args.push_back(argv[i]);
    }
    args.push_back(nullptr);
    // On success this process is replaced, so the lines below run only after a failure.
    execvp("xvfb-run", args.data());
    std::fprintf(stderr, "bench_render: no display and no xvfb-run (install xvfb)\n");
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 100;
    int frames = 300;
    int warmup = 30;
    engine::ShadowQuality shadows = engine::ShadowQuality::High;
    // Options are read before the display check, so a bad one ends with 2 before any relaunch; the
    // second run parses them again.
    for (int i = 1; i < argc; i += 2) {
        if (i + 1 >= argc) {
            std::fprintf(stderr, "bench_render: %s needs a value\n", argv[i]);
            return 2;
        }
        if (std::strcmp(argv[i], "--n") == 0) {
            // atoi gives 0 for text that is not a number.
            count = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--warmup") == 0) {
            warmup = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--shadows") == 0) {
            const auto quality = engine::ShadowQualityFromName(argv[i + 1]);
            if (!quality) {
                std::fprintf(stderr,
                             "bench_render: unknown shadow quality \"%s\" (expected off, low or "
                             "high)\n",
                             argv[i + 1]);
                return 2;
            }
            shadows = *quality;
        } else {
            std::fprintf(stderr, "bench_render: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    const char* display = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none.
    if ((display == nullptr || display[0] == '\0') &&
        std::getenv("NIGHTFALL_BENCH_XVFB") == nullptr) {
        return RunUnderXvfb(argc, argv);
    }

    // Added before the window opens so that set-up errors show too; the precision in %.*s is
    // needed because a string_view need not end in a null.
    int logSink = engine::Log::AddSink([](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Error) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
        }
    });
    engine::WindowSettings settings;
    settings.width = 1280;
    settings.height = 720;
    // With vsync on, the display's refresh rate would cap the figure being measured.
    settings.vsync = false;
    std::unique_ptr<engine::Window> window;
    try {
        window = engine::Window::Open(settings, "bench_render");
    } catch (const engine::WindowError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    // Declared after the window, so an early return also destroys the engine first.
    auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{NIGHTFALL_ASSETS, 1});
    engine::RegisterEngineComponents(engine->components());
    engine::RegisterSandboxComponents(engine->components());
    engine::RegisterRenderAssets(engine->resources());
    RegisterGameComponents(*engine);  // the demo shows the game's circle image
    auto& events = engine::WindowEvents::Of(*engine);
    auto& screen = engine::Screen::Of(*engine);
    events.AttachWindow(window->native(), window->glContext());
    engine->AttachExtension(std::make_unique<engine::Renderer>(*engine, *window));
    // Ownership of the renderer has moved into the engine, hence the lookup.
    engine::Renderer::Find(*engine)->SetShadowQuality(shadows);
    engine->LoadSceneNow("RenderDemo");
    // The demo's crowd, resized to N and packed so that all of it stays in view.
    auto* crowd = engine->scene().FindObjectOfType<engine::CrowdField>();
    if (crowd == nullptr) {
        std::fprintf(stderr, "bench_render: RenderDemo has no CrowdField\n");
        return 1;
    }
    crowd->count = count;
    // Spacing shrinks with the square root of the count, keeping the crowd's area constant: 300
    // give 1.6, 1200 give 0.8. From about 2133 up the 0.6 floor holds and the area grows. The
    // inner max avoids dividing by zero.
    crowd->spacing =
        std::max(0.6f, 1.6f * std::sqrt(300.0f / static_cast<float>(std::max(count, 1))));

    // A fixed step makes 300 frames simulate 5 seconds however long they really take.
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < warmup; ++i) {
        window->PollEvents(events, screen);
        engine->Step(dt);
    }
    const auto start = std::chrono::steady_clock::now();
    // The clock covers event polling and the whole engine step, not drawing alone.
    for (int i = 0; i < frames; ++i) {
        window->PollEvents(events, screen);
        engine->Step(dt);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Read once after the clock stops; these counts are not averaged over the run here.
    const engine::Renderer::FrameStats stats = engine::Renderer::Find(*engine)->stats();
    // For example, 300 frames in 2.5 s give 120 fps, printed below as 8.33 ms.
    const double fps = frames / seconds;

    std::printf("render demo at %dx%d, %d zombies (spacing %.2f m), %d frames after %d warm-up\n",
                screen.width(), screen.height(), count, crowd->spacing, frames, warmup);
    std::printf("  %-22s %10.1f\n", "frames per second", fps);
    std::printf("  %-22s %10.2f\n", "ms per frame", 1000.0 / fps);
    std::printf("  %-22s %10d\n", "draw calls per frame", stats.drawCalls);
    std::printf("  %-22s %10d\n", "mesh instances drawn", stats.meshInstances);
    std::printf("  %-22s %10d\n", "triangles", stats.triangles);
    const std::string shadowName(engine::ShadowQualityName(shadows));
    std::printf("  %-22s %10s\n", "shadows", shadowName.c_str());
    std::printf("RESULT render n=%d shadows=%s fps=%.1f draw_calls=%d instances=%d\n", count,
                shadowName.c_str(), fps, stats.drawCalls, stats.meshInstances);
    // The engine goes before the window its renderer was built on, and the log sink last, so
    // errors logged during teardown still show. The crowd pointer must not be used from here on.
    engine.reset();
    window.reset();
    engine::Log::RemoveSink(logSink);
    return 0;
}
