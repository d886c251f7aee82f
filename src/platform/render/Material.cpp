/*
 * Passes the material's fields to a visitor by name; the 0.01 minimum for textureTiling keeps it
 * above zero.
 */
#include "platform/render/Material.h"

#include "platform/core/Component.h"  // field types need complete objects

namespace engine {

void Material::Reflect(FieldVisitor& v) {
    v("color", color);
    v("emissive", emissive);
    v("transparent", transparent);
    v("additive", additive);
    v("texture", texture);
    v("textureTiling", textureTiling, {.min = 0.01});
}

}  // namespace engine
