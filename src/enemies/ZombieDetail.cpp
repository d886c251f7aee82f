#include "enemies/ZombieDetail.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "world/TagDef.h"

ZombieDetail::ZombieDetail(engine::Engine& engine) : owner(engine) {}

void ZombieDetail::Refresh() {
    if (frame == owner.time().frameCount) {
        return;
    }
    frame = owner.time().frameCount;
    player = owner.scene().FindWithTag(TagDef::Player);
    const engine::Camera* camera = engine::Camera::Main(owner);
    hasCamera = camera != nullptr;
    if (!hasCamera) {
        return;
    }
    // The view of the reference screen, not of the window: what thinks every frame must not
    // depend on the window's shape or the render resolution, or a phone, a desktop and a
    // replay at another size would play different runs. The field of view is vertical, so
    // a portrait or narrower window sees no more than this.
    const engine::Mat4 m =
        camera->ProjectionMatrix(engine::Screen::ReferenceAspect()) * camera->ViewMatrix();
    // Rows of the clip transform: a point is inside while -w <= x, y, z <= w.
    const auto row = [&m](int i) { return engine::Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const engine::Vec4 w = row(3);
    for (int i = 0; i < 3; ++i) {
        planes[2 * i] = w + row(i);
        planes[2 * i + 1] = w - row(i);
    }
    for (engine::Vec4& p : planes) {
        const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        p = length > 0.0f ? p / length : engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

engine::Transform* ZombieDetail::Player() {
    Refresh();
    engine::GameObject* found = player.Get();
    if (found == nullptr || !found->activeInHierarchy() || found->IsDestroying() ||
        !found->CompareTag(TagDef::Player)) {
        // Changed during the frame: look again.
        player = found = owner.scene().FindWithTag(TagDef::Player);
    }
    return found != nullptr ? &found->transform() : nullptr;
}

bool ZombieDetail::OnScreen(engine::Vec3 middle) {
    Refresh();
    if (!hasCamera) {
        return true;
    }
    for (const engine::Vec4& p : planes) {
        // Lying more than the radius outside one plane is enough to reject; a sphere just past a
        // corner of the view may still pass.
        if (p.x * middle.x + p.y * middle.y + p.z * middle.z + p.w < -kViewRadius) {
            return false;
        }
    }
    return true;
}
