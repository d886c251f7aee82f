// Scene files through the engine's own loading path: the input is written as a scene file and
// loaded with LoadSceneNow, which builds, validates and activates it. A bad file must be
// refused with a SceneLoadError and leave the engine able to load the next one.

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nffuzz::WriteAsset("scenes/FuzzInput.json", nffuzz::Text(data, size));
    nffuzz::LoadSceneThenEmpty("FuzzInput");
    return 0;
}
