/*
 * Links a component to its object and, through it, to the engine, which is told of a changed
 * enabled flag after the flag is stored.
 */
#include "platform/core/Component.h"

#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/EngineInternal.h"
#include "platform/core/GameObject.h"

namespace engine {

Transform& Component::transform() const {
    return owner->transform();
}

Engine& Component::engine() const {
    Engine* e = owner->engine();
    assert(e != nullptr && "Component::engine(): the component is not in a running scene");
    return *e;
}

bool Component::HasEngine() const {
    return owner != nullptr && owner->engine() != nullptr;
}

void Component::SetEnabledFlag(bool value) {
    if (enabledSelf == value) {
        return;
    }
    enabledSelf = value;
    // Without an engine only the flag changes; EnableComponent reads it on a later activation.
    if (Engine* e = owner != nullptr ? owner->engine() : nullptr) {
        EngineInternal::OnEnabledChanged(*e, *this);
    }
}

}  // namespace engine
