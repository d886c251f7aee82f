#pragma once
// How a mesh looks: lit base colour (alpha is opacity when transparent), an emissive colour
// added unlit (glowing eyes, lamps), the blend: opaque, transparent (alpha-blended, drawn
// after opaque meshes, far to near) or additive (light-like, order-free), and an optional
// texture multiplied with the colour.

#include <string>

#include "platform/core/Math.h"

namespace engine {

class FieldVisitor;

struct Material {
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color emissive{0.0f, 0.0f, 0.0f, 1.0f};
    bool transparent = false;
    bool additive = false;
    // A PNG asset path ("textures/ground"); empty for none. It is laid on the world's XZ
    // plane (seen from above), one copy every `textureTiling` metres, so a mesh needs no
    // texture coordinates. Loaded once per path by the renderer; a missing file draws plain.
    std::string texture;
    float textureTiling = 4.0f;  // metres, > 0

    void Reflect(FieldVisitor& v);
};

}  // namespace engine
