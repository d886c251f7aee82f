#pragma once
// Shared by the fuzz targets: a headless engine with every engine and game component
// registered, over a private copy of the assets folder (so a target may write the file it
// loads without touching the repository), and the text of one input.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace nffuzz {

// The engine, built on first use; its assets root is FuzzAssets().
engine::Engine& FuzzEngine();
// The private copy of the assets folder, made on first use.
const std::filesystem::path& FuzzAssets();
// Loads the scene file scenes/NAME.json as the engine does (a SceneLoadError is the refusal
// expected of a bad file), then an empty scene, so the next input starts afresh.
void LoadSceneThenEmpty(const std::string& name);
// Writes `text` to `relative` under FuzzAssets().
void WriteAsset(const std::string& relative, const std::string& text);
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace nffuzz

// Every target defines this, libFuzzer's entry; the corpus replay calls it the same way.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
