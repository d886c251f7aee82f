/*
 * Exposes the item type as the field "propType" for scene data.
 */
#include "items/BackpackElement.h"

void BackpackElement::Reflect(engine::FieldVisitor& v) {
    v("propType", propType);
}
