/*
 * Turns the object by speed times frame time, about an axis taken in world space.
 */
#include "platform/sandbox/Spinner.h"

#include "platform/core/Engine.h"

namespace engine {

void Spinner::Reflect(FieldVisitor& v) {
    v("axis", axis);
    v("degreesPerSecond", degreesPerSecond);
}

void Spinner::OnFrame() {
    transform().Rotate(axis, degreesPerSecond * engine().time().deltaTime, Space::World);
}

}  // namespace engine
