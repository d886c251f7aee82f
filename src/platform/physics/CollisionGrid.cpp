#include "platform/physics/CollisionGrid.h"

#include <algorithm>

#include "platform/physics/ShapeMath.h"

namespace engine {

CollisionGrid::CollisionGrid(float size) : cellSize(size), inverseCell(1.0f / size) {}

void CollisionGrid::ComputeBounds(GridItem& g) {
    switch (g.kind) {
        case GridShape::Box: {
            // Extent of the rotated box along each world axis.
            const glm::mat3 r = glm::mat3_cast(g.rotation);
            Vec3 e(0.0f);
            for (int i = 0; i < 3; ++i) {
                e += glm::abs(r[i]) * g.half[i];
            }
            g.boundsMin = g.a - e;
            g.boundsMax = g.a + e;
            break;
        }
        case GridShape::Sphere:
            g.boundsMin = g.a - Vec3(g.radius);
            g.boundsMax = g.a + Vec3(g.radius);
            break;
        case GridShape::Capsule:
            g.boundsMin = glm::min(g.a, g.b) - Vec3(g.radius);
            g.boundsMax = glm::max(g.a, g.b) + Vec3(g.radius);
            break;
        case GridShape::Triangle:
            g.boundsMin = glm::min(glm::min(g.a, g.b), g.c);
            g.boundsMax = glm::max(glm::max(g.a, g.b), g.c);
            break;
    }
}

int CollisionGrid::Add(const GridItem& item) {
    int id;
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
    } else {
        id = static_cast<int>(items.size());
        items.emplace_back();
    }
    Slot& slot = items[static_cast<std::size_t>(id)];
    slot.item = item;
    slot.live = true;
    Insert(id);
    return id;
}

void CollisionGrid::Remove(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= items.size() ||
        !items[static_cast<std::size_t>(id)].live) {
        return;
    }
    Erase(id);
    items[static_cast<std::size_t>(id)].live = false;
    freeIds.push_back(id);
}

void CollisionGrid::Update(int id, const GridItem& item) {
    Slot& slot = items[static_cast<std::size_t>(id)];
    slot.item = item;
    if (CellOf(item.boundsMin.x) == slot.x0 && CellOf(item.boundsMax.x) == slot.x1 &&
        CellOf(item.boundsMin.z) == slot.z0 && CellOf(item.boundsMax.z) == slot.z1) {
        return;
    }
    Erase(id);
    Insert(id);
}

void CollisionGrid::Insert(int id) {
    Slot& slot = items[static_cast<std::size_t>(id)];
    slot.x0 = CellOf(slot.item.boundsMin.x);
    slot.x1 = CellOf(slot.item.boundsMax.x);
    slot.z0 = CellOf(slot.item.boundsMin.z);
    slot.z1 = CellOf(slot.item.boundsMax.z);
    for (int x = slot.x0; x <= slot.x1; ++x) {
        for (int z = slot.z0; z <= slot.z1; ++z) {
            cells[Key(x, z)].push_back(id);
        }
    }
}

void CollisionGrid::Erase(int id) {
    Slot& slot = items[static_cast<std::size_t>(id)];
    for (int x = slot.x0; x <= slot.x1; ++x) {
        for (int z = slot.z0; z <= slot.z1; ++z) {
            auto it = cells.find(Key(x, z));
            if (it == cells.end()) {
                continue;
            }
            auto& list = it->second;
            auto pos = std::find(list.begin(), list.end(), id);
            if (pos != list.end()) {
                *pos = list.back();
                list.pop_back();
            }
        }
    }
    slot.x1 = slot.x0 - 1;
}

bool CollisionGrid::RayItem(Vec3 origin, Vec3 dir, float maxDistance, const GridItem& g,
                            float& distance, Vec3& normal) {
    switch (g.kind) {
        case GridShape::Box:
            return shape::RayBox(origin, dir, maxDistance, g.a, g.rotation, g.half, distance,
                                 normal);
        case GridShape::Sphere:
            return shape::RaySphere(origin, dir, maxDistance, g.a, g.radius, distance, normal);
        case GridShape::Capsule:
            return shape::RayCapsule(origin, dir, maxDistance, g.a, g.b, g.radius, distance,
                                     normal);
        case GridShape::Triangle:
            return shape::RayTriangle(origin, dir, maxDistance, g.a, g.b, g.c, distance, normal);
    }
    return false;
}

}  // namespace engine
