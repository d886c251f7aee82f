#pragma once
// Receives the lines of physics and navigation debug drawing (collider outlines, contacts,
// the navigation mesh); the editor or a renderer implements it.

#include "platform/core/Math.h"

namespace engine {

class PhysicsDebugDraw {
  public:
    virtual ~PhysicsDebugDraw() = default;
    virtual void DrawLine(Vec3 from, Vec3 to, Color color) = 0;
    virtual void DrawTriangle(Vec3 a, Vec3 b, Vec3 c, Color color) {
        DrawLine(a, b, color);
        DrawLine(b, c, color);
        DrawLine(c, a, color);
    }
};

}  // namespace engine
