#pragma once
// A headless engine for tests: the real assets folder, a fixed seed, every engine and game
// component registered, and helpers to step frames with a fixed delta.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace nftest {

class TestEngine {
  public:
    explicit TestEngine(std::uint64_t seed = 1, std::string assetsRoot = NIGHTFALL_ASSETS,
                        int threads = 1);
    ~TestEngine();

    engine::Engine& operator*() { return *engine; }
    engine::Engine* operator->() { return engine.get(); }
    engine::Engine& get() { return *engine; }
    engine::Scene& scene() { return engine->scene(); }

    // Runs `frames` frames of `dt` seconds each.
    void Step(int frames = 1, float dt = kDt);
    // Loads a scene built by `build` now (through the scene registry).
    void LoadScene(const std::string& name, std::function<void(engine::Scene&)> build);

    static constexpr float kDt = 0.02f;

  private:
    std::unique_ptr<engine::Engine> engine;
};

// The first object of the scene named `name`, active or not; nullptr when there is none.
engine::GameObject* FindAny(const engine::Scene& scene, std::string_view name);

// Path of a file under tests/fixtures.
std::string Fixture(const std::string& relative);

}  // namespace nftest
