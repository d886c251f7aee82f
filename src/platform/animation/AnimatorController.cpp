/*
 * Looks up an animator controller's parts by name and builds state behaviours from prototypes. The
 * name searches run front to back and return the index of the first match, so stored indices hold
 * while the lists keep their order.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

#include "platform/core/FieldCopy.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reflects both objects and copies slot by slot, pairing fields by position rather than by name.
// This relies on Reflect listing the same fields in the same order for both.
std::unique_ptr<StateMachineBehaviour> AnimatorController::Instantiate(
    const AnimatorBehaviourEntry& entry) {
    std::unique_ptr<StateMachineBehaviour> instance = entry.factory();
    FieldCollector from;
    FieldCollector to;
    entry.prototype->Reflect(from);
    instance->Reflect(to);
    for (std::size_t i = 0; i < from.slots.size() && i < to.slots.size(); ++i) {
        CopyField(*from.slots[i].type, to.slots[i].field, from.slots[i].field, nullptr);
    }
    return instance;
}

bool AnimatorController::FirstReport(std::string_view key) const {
    if (std::find(reported.begin(), reported.end(), key) != reported.end()) {
        return false;
    }
    reported.emplace_back(key);
    return true;
}

}  // namespace engine
