/*
 * Records lines and spheres into two lists, each entry keeping a copy of the colour current at the
 * time of the call. A later change of `color` therefore affects only what is drawn after it.
 */
#include "platform/render/GizmoDrawer.h"

namespace engine {

void GizmoDrawer::DrawLine(Vec3 from, Vec3 to) {
    lineList.push_back({from, to, color});
}

void GizmoDrawer::DrawSphere(Vec3 center, float radius) {
    sphereList.push_back({center, radius, color, false});
}

void GizmoDrawer::DrawWireSphere(Vec3 center, float radius) {
    sphereList.push_back({center, radius, color, true});
}

void GizmoDrawer::DrawAxes(Vec3 origin, Quat rotation, float size) {
    // DrawLine takes its colour from the member, so the caller's colour is set aside here and
    // restored after the third axis.
    const Color saved = color;
    color = {1.0f, 0.0f, 0.0f, 1.0f};
    DrawLine(origin, origin + rotation * Right() * size);
    color = {0.0f, 1.0f, 0.0f, 1.0f};
    DrawLine(origin, origin + rotation * Up() * size);
    color = {0.0f, 0.0f, 1.0f, 1.0f};
    DrawLine(origin, origin + rotation * Forward() * size);
    color = saved;
}

void GizmoDrawer::Clear() {
    // Only the recorded shapes go; `color` keeps its last value.
    lineList.clear();
    sphereList.clear();
}

}  // namespace engine
