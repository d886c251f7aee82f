/*
 * Hands the stick component's type to the component registry the caller passes in.
 */
#include "platform/input/InputComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/input/Joystick.h"

namespace engine {

void RegisterInputComponents(ComponentRegistry& registry) {
    registry.Register<Joystick>();
}

}  // namespace engine
