/*
 * Builds a single triangle from the rectangle, the colour and `direction`. PointAt marks the mesh
 * for rebuilding, and OnPopulateMesh normalises the direction and places the three corners around
 * the rectangle's centre.
 */
#include "ui/EdgeArrow.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/MeshBuilder.h"

void EdgeArrow::Reflect(engine::FieldVisitor& v) {
    Graphic::Reflect(v);
    v("direction", direction);
}

void EdgeArrow::PointAt(engine::Vec2 value) {
    if (value.x != direction.x || value.y != direction.y) {
        direction = value;
        SetVerticesDirty();
    }
}

// The corners depend on the direction, so it has to be among the mesh inputs.
void EdgeArrow::AppendMeshInputs(std::vector<float>& out) const {
    out.push_back(direction.x);
    out.push_back(direction.y);
}

void EdgeArrow::OnPopulateMesh(engine::MeshBuilder& mesh) {
    const engine::UiRect area = rect();
    const float radius = 0.5f * std::min(area.width, area.height);
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // The threshold avoids dividing by zero for a missing direction.
    const engine::Vec2 along = length > 1e-6f ? direction * (1.0f / length) : engine::Vec2(1, 0);
    const engine::Vec2 across(-along.y, along.x);
    const engine::Vec2 centre(area.x + 0.5f * area.width, area.y + 0.5f * area.height);
    const engine::Color32 colour = engine::Color32::FromColor(color);
    // The tip on the circle, the two back corners a little inside it.
    const engine::Vec2 points[3] = {centre + along * radius,
                                    centre - along * (0.6f * radius) + across * (0.75f * radius),
                                    centre - along * (0.6f * radius) - across * (0.75f * radius)};
    for (const engine::Vec2& p : points) {
        mesh.AddVert(engine::Vec3(p.x, p.y, 0.0f), colour, engine::Vec4(0.0f));
    }
    mesh.AddTriangle(0, 1, 2);
}
