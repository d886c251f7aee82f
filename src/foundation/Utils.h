#pragma once
// Delayed actions: runs a callback once, a number of seconds of scaled game time later, from the
// tween scheduler's per-frame update of the engine it is handed, never inside the scheduling call.
// Pending actions run in the order their delays expire; nobody keeps a handle to cancel them.
// A callback whose captures fit an engine::InlineCallback (a few weak references) is scheduled
// without a heap allocation.

#include "platform/core/InlineCallback.h"
#include "platform/core/Object.h"

namespace engine {
class Engine;
}

class Utils {
  public:
    Utils(const Utils&) = delete;
    Utils& operator=(const Utils&) = delete;

    // Created on first access and kept for the process.
    static Utils& Instance();

    void Init() {}

    // On `engine`'s tween scheduler, in its scaled game time.
    void PerformFunctionWithDelay(engine::Engine& engine, engine::InlineCallback callback,
                                  float delayTime);
    // As above, but the callback is dropped, unrun, once `owner` has been destroyed.
    void PerformFunctionWithDelay(engine::Engine& engine, const engine::Object& owner,
                                  engine::InlineCallback callback, float delayTime);

  private:
    Utils() = default;
};
