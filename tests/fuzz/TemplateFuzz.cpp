// Template files through the engine's own loading path: the input is written as a template
// and a scene cloning it is loaded with LoadSceneNow. Templates are cached, so the cache is
// emptied before each input.

#include "fuzz/FuzzSupport.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = nffuzz::FuzzEngine();
    static const bool once = [] {
        nffuzz::WriteAsset("scenes/FuzzTemplate.json",
                           R"({"objects": [{"id": 1, "template": "prefabs/FuzzInput"}]})");
        return true;
    }();
    (void)once;
    e.resources().ClearCache();
    nffuzz::WriteAsset("prefabs/FuzzInput.json", nffuzz::Text(data, size));
    nffuzz::LoadSceneThenEmpty("FuzzTemplate");
    return 0;
}
