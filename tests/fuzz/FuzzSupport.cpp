#include "fuzz/FuzzSupport.h"

#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "game/GameComponents.h"
#include "platform/app/EngineComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneFile.h"
#include "platform/sandbox/SandboxComponents.h"

namespace nffuzz {
namespace fs = std::filesystem;

namespace {

// Copies left by runs that ended in a crash (their exit handler never ran).
void RemoveCopiesOfEndedRuns() {
    const std::string prefix = "nightfall-fuzz-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) {
            continue;
        }
        const pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + prefix.size()));
        if (pid > 0 && kill(pid, 0) != 0 && errno == ESRCH) {
            fs::remove_all(entry.path(), ec);
        }
    }
}

}  // namespace

const fs::path& FuzzAssets() {
    // Kept to the very end: the exit handler below removes the folder.
    static const fs::path& root = *[] {
        const fs::path dir =
            fs::temp_directory_path() / ("nightfall-fuzz-" + std::to_string(getpid())) / "assets";
        RemoveCopiesOfEndedRuns();
        fs::remove_all(dir.parent_path());
        fs::create_directories(dir.parent_path());
        fs::copy(NIGHTFALL_ASSETS, dir, fs::copy_options::recursive);
        std::atexit([] { fs::remove_all(FuzzAssets().parent_path()); });
        return std::make_unique<fs::path>(dir).release();
    }();
    return root;
}

engine::Engine& FuzzEngine() {
    // Never destroyed: at exit other process-wide state it reaches may already be gone.
    static engine::Engine* const instance = [] {
        auto e = std::make_unique<engine::Engine>(engine::EngineConfig{FuzzAssets().string(), 1});
        engine::RegisterEngineModules(*e);
        RegisterGameComponents(*e);
        engine::RegisterSandboxComponents(e->components());
        // Loaded after each input, so the next one starts from an empty scene.
        e->scenes().Register("Empty", [](engine::Scene&) {});
        return e.release();
    }();
    return *instance;
}

void LoadSceneThenEmpty(const std::string& name) {
    engine::Engine& e = FuzzEngine();
    try {
        e.LoadSceneNow(name);
    } catch (const engine::SceneLoadError&) {
    }
    e.LoadSceneNow("Empty");
}

void WriteAsset(const std::string& relative, const std::string& text) {
    std::ofstream out(FuzzAssets() / relative, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace nffuzz
