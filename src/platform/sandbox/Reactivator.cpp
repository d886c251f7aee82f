/*
 * Adds up frame time until the interval is reached, then switches the target off and straight back
 * on within the same frame and counts again from zero.
 */
#include "platform/sandbox/Reactivator.h"

#include "platform/core/Engine.h"

namespace engine {

void Reactivator::Reflect(FieldVisitor& v) {
    v("target", target);
    v("interval", interval, {.min = 0.01});
}

std::string Reactivator::Validate() const {
    return target ? "" : "target is not set";
}

void Reactivator::OnFrame() {
    elapsed += engine().time().deltaTime;
    if (elapsed < interval || !target) {
        return;
    }
    elapsed = 0.0f;
    target->SetActive(false);
    target->SetActive(true);
}

}  // namespace engine
