#include "support/TestEngine.h"

#include "platform/animation/AnimationComponents.h"
#include "platform/app/EngineComponents.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Sprite.h"
#include "support/GameRegistry.h"

namespace nftest {

TestEngine::TestEngine(std::uint64_t seed, std::string assetsRoot)
    : engine(std::make_unique<engine::Engine>(engine::EngineConfig{std::move(assetsRoot), seed})) {
    engine::RegisterEngineComponents(engine->components());
    engine::RegisterRenderAssets(engine->resources());
    engine::RegisterAudioAssets(engine->resources());
    engine::RegisterUiAssets(engine->resources());
    engine::RegisterAnimationAssets(*engine);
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

std::string Fixture(const std::string& relative) {
    return std::string(NIGHTFALL_TEST_FIXTURES) + "/" + relative;
}

}  // namespace nftest
