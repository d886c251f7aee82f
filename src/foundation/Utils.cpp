#include "foundation/Utils.h"

#include <utility>

#include "platform/core/Engine.h"
#include "platform/tween/TweenScheduler.h"

namespace {

// An empty sequence carrying the callback, started by the scheduler after its delay; with an
// owner it is dropped once the owner is destroyed.
void Schedule(engine::Engine& engine, engine::Ref<engine::Object> owner,
              engine::InlineCallback callback, float delayTime) {
    engine::Sequence sequence = engine::TweenScheduler::Of(engine).CreateSequence();
    sequence.AppendCallback(std::move(callback)).SetDelay(delayTime);
    if (owner) {
        sequence.SetOwner(std::move(owner));
    }
}

}  // namespace

Utils& Utils::Instance() {
    static Utils instance;
    return instance;
}

void Utils::PerformFunctionWithDelay(engine::Engine& engine, engine::InlineCallback callback,
                                     float delayTime) {
    Schedule(engine, {}, std::move(callback), delayTime);
}

void Utils::PerformFunctionWithDelay(engine::Engine& engine, const engine::Object& owner,
                                     engine::InlineCallback callback, float delayTime) {
    // The weak reference only watches the owner's lifetime; it never changes the owner.
    Schedule(engine, engine::Ref<engine::Object>(const_cast<engine::Object*>(&owner)),
             std::move(callback), delayTime);
}
