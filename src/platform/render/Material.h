#pragma once
// How a mesh looks: lit base colour (alpha is opacity when transparent), an emissive colour
// added unlit (glowing eyes, lamps), and the blend: opaque, transparent (alpha-blended,
// drawn after opaque meshes, far to near) or additive (light-like, order-free).

#include "platform/core/Math.h"

namespace engine {

class FieldVisitor;

struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color emissive{0.0f, 0.0f, 0.0f, 1.0f};
    bool transparent = false;
    bool additive = false;

    void Reflect(FieldVisitor& v);
};

}  // namespace engine
