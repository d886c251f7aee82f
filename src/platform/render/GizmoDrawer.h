#pragma once
// Editor gizmo drawing in world space: components' OnDrawGizmos record lines and spheres in
// the current `color`; the renderer draws what was recorded when gizmos are shown, and tests
// read it back.

#include <vector>

#include "platform/core/Math.h"

namespace engine {

class GizmoDrawer {
  public:
    struct Line {
        Vec3 from;
        Vec3 to;
        Color color;
    };
    struct Sphere {
        Vec3 center;
        float radius;
        Color color;
        bool wire;
    };

    // The colour of everything drawn next; routines that change it put it back.
    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    void DrawLine(Vec3 from, Vec3 to);
    void DrawSphere(Vec3 center, float radius);
    void DrawWireSphere(Vec3 center, float radius);
    // Red right, green up, blue forward axes of `size` metres at `origin`.
    void DrawAxes(Vec3 origin, Quat rotation, float size);

    const std::vector<Line>& lines() const { return lineList; }
    const std::vector<Sphere>& spheres() const { return sphereList; }
    void Clear();

  private:
    std::vector<Line> lineList;
    std::vector<Sphere> sphereList;
};

}  // namespace engine
