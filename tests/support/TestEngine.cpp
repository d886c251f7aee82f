/*
 * Wraps a real engine so that a test can own one and advance it by hand. The constructor registers
 * the engine's modules, the sandbox components and the game before any scene is loaded, so scene
 * builders can use all of them. Time moves only when a test steps it.
 */
#include "support/TestEngine.h"

#include "platform/app/EngineComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/sandbox/SandboxComponents.h"
#include "support/GameRegistry.h"

namespace nftest {

TestEngine::TestEngine(std::uint64_t seed, std::string assetsRoot, int threads)
    : engine(std::make_unique<engine::Engine>(
          engine::EngineConfig{std::move(assetsRoot), seed, threads})) {
    engine::RegisterEngineModules(*engine);
    engine::RegisterSandboxComponents(engine->components());
    RegisterGameForTests(*engine);
}

TestEngine::~TestEngine() = default;

void TestEngine::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        engine->Step(dt);
    }
}

void TestEngine::LoadScene(const std::string& name, std::function<void(engine::Scene&)> build) {
    engine->scenes().Register(name, std::move(build));
    engine->LoadSceneNow(name);
}

engine::GameObject* FindAny(const engine::Scene& scene, std::string_view name) {
    // Names need not be unique: the first match in the scene's list wins and later ones cannot be
    // reached this way.
    for (const auto& object : scene.objects()) {
        if (object->name == name) {
            return object.get();
        }
    }
    return nullptr;
}

std::string Fixture(const std::string& relative) {
    return std::string(NIGHTFALL_TEST_FIXTURES) + "/" + relative;
}

}  // namespace nftest
