/*
 * Registers the demo behaviours with the given component registry; a class left out here is not
 * registered by this call, so a new one needs its own line and header.
 */
#include "platform/sandbox/SandboxComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/sandbox/CrowdField.h"
#include "platform/sandbox/LifecycleProbe.h"
#include "platform/sandbox/Reactivator.h"
#include "platform/sandbox/Spawner.h"
#include "platform/sandbox/Spinner.h"

namespace engine {

void RegisterSandboxComponents(ComponentRegistry& registry) {
    registry.Register<CrowdField>();
    registry.Register<LifecycleProbe>();
    registry.Register<Reactivator>();
    registry.Register<Spawner>();
    registry.Register<Spinner>();
}

}  // namespace engine
