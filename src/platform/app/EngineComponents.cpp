#include "platform/app/EngineComponents.h"

#include "platform/app/SandboxComponents.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
    RegisterSandboxComponents(registry);
}

}  // namespace engine
