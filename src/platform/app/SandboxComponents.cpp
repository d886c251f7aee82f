/*
 * Passes the component types of the sandbox folder to the given registry, one templated call per
 * type; nothing is stored here, and this function registers only the types it lists.
 */
#include "platform/app/SandboxComponents.h"

#include "platform/app/sandbox/CrowdField.h"
#include "platform/app/sandbox/LifecycleProbe.h"
#include "platform/app/sandbox/Reactivator.h"
#include "platform/app/sandbox/Spawner.h"
#include "platform/app/sandbox/Spinner.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {

void RegisterSandboxComponents(ComponentRegistry& registry) {
    registry.Register<CrowdField>();
    registry.Register<LifecycleProbe>();
    registry.Register<Reactivator>();
    registry.Register<Spawner>();
    registry.Register<Spinner>();
}

}  // namespace engine
