// Animator controller files through the resources' typed loader, as an Animator field loads
// them: a bad file gives a controller carrying its one error, never an exception.

#include "fuzz/FuzzSupport.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine& e = nffuzz::FuzzEngine();
    e.resources().ClearCache();
    nffuzz::WriteAsset("animators/FuzzInput.json", nffuzz::Text(data, size));
    (void)e.resources().Load<engine::AnimatorController>("animators/FuzzInput");
    return 0;
}
