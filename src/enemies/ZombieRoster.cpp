/*
 * Lists the controllers so that adding and removing need no search: each controller carries its
 * own slot in `rosterIndex`, -1 while unlisted, and Add and Remove keep it in step with the
 * vector. Straggler questions are passed on to the registered caller.
 */
#include "enemies/ZombieRoster.h"

#include "enemies/AiController.h"

ZombieRoster::ZombieRoster(engine::Engine&) {}

void ZombieRoster::Add(AiController& controller) {
    if (controller.rosterIndex >= 0) {
        return;
    }
    controller.rosterIndex = static_cast<int>(controllers.size());
    controllers.emplace_back(&controller);
}

void ZombieRoster::Remove(AiController& controller) {
    const int index = controller.rosterIndex;
    if (index < 0 || index >= static_cast<int>(controllers.size())) {
        return;
    }
    controller.rosterIndex = -1;
    const auto slot = static_cast<std::size_t>(index);
    // Removing slot 1 of 4 moves the entry from slot 3 into slot 1 and tells that controller its
    // new index; the last entry needs no move.
    if (slot + 1 != controllers.size()) {
        controllers[slot] = controllers.back();
        if (AiController* moved = controllers[slot].Get()) {
            moved->rosterIndex = index;
        }
    }
    controllers.pop_back();
}

void ZombieRoster::ClearStragglerCaller(const engine::Component& owner) {
    // A component that has since been replaced as caller clears nothing.
    if (stragglerOwner.Get() == &owner) {
        stragglerOwner = nullptr;
        stragglerCaller = nullptr;
    }
}

bool ZombieRoster::CallsStraggler(float unsensedSeconds, bool heading) const {
    // The weak reference is tested first, because the plain pointer does not notice the
    // component's destruction.
    return stragglerOwner && stragglerCaller != nullptr &&
           stragglerCaller->CallsStraggler(unsensedSeconds, heading);
}
