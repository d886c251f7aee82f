/*
 * Turns by speed times frame time: 120 degrees per second over 0.05 s is 6.
 */
#include "items/ItemSpinner.h"

#include "platform/core/Engine.h"

void ItemSpinner::Reflect(engine::FieldVisitor& v) {
    v("axis", axis);
    v("degreesPerSecond", degreesPerSecond);
}

void ItemSpinner::OnFrame() {
    transform().Rotate(axis, degreesPerSecond * engine().time().deltaTime, engine::Space::Self);
}
