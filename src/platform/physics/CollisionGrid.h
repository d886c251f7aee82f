#pragma once
// A uniform grid over the ground plane (X, Z) holding simple world-space shapes: boxes,
// spheres, capsules and triangles. The character mover queries it for what a capsule
// touches and the physics world walks it for rays; far cheaper than a general sweep.

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

enum class GridShape : std::uint8_t { Box, Sphere, Capsule, Triangle };

struct GridItem {
    GridShape kind = GridShape::Box;
    Vec3 a{0.0f};  // box or sphere centre, capsule end, triangle corner
    Vec3 b{0.0f};
    Vec3 c{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 half{0.0f};
    float radius = 0.0f;
    int layer = 0;
    int owner = -1;  // proxy id in the physics world
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
};

// A hit of a ray on one grid item.
struct GridRayHit {
    int item = -1;
    float distance = 0.0f;
    Vec3 normal{0.0f};
};

class CollisionGrid {
  public:
    explicit CollisionGrid(float cellSize = 2.0f);

    int Add(const GridItem& item);
    void Remove(int id);
    // Moves an item, re-bucketing it only when it changes cells.
    void Update(int id, const GridItem& item);
    const GridItem& item(int id) const { return items[static_cast<std::size_t>(id)].item; }
    std::size_t Count() const { return items.size() - freeIds.size(); }

    // Calls fn(id, item) once for each item whose bounds overlap the box.
    template <class F>
    void Query(Vec3 min, Vec3 max, F&& fn) {
        ++stamp;
        const int x0 = CellOf(min.x);
        const int x1 = CellOf(max.x);
        const int z0 = CellOf(min.z);
        const int z1 = CellOf(max.z);
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                auto it = cells.find(Key(x, z));
                if (it == cells.end()) {
                    continue;
                }
                for (int id : it->second) {
                    Slot& slot = items[static_cast<std::size_t>(id)];
                    if (slot.stamp == stamp) {
                        continue;
                    }
                    slot.stamp = stamp;
                    const GridItem& g = slot.item;
                    if (g.boundsMin.x > max.x || g.boundsMax.x < min.x || g.boundsMin.y > max.y ||
                        g.boundsMax.y < min.y || g.boundsMin.z > max.z || g.boundsMax.z < min.z) {
                        continue;
                    }
                    fn(id, g);
                }
            }
        }
    }

    // Nearest hit of a ray (dir a unit vector) among items accepted by `accept(item)`.
    template <class Accept>
    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, Accept&& accept, GridRayHit& hit) {
        ++stamp;
        bool found = false;
        hit.distance = maxDistance;
        WalkCells(origin, dir, maxDistance, [&](int x, int z, float cellEntry) {
            if (found && cellEntry > hit.distance) {
                return false;
            }
            auto it = cells.find(Key(x, z));
            if (it == cells.end()) {
                return true;
            }
            for (int id : it->second) {
                Slot& slot = items[static_cast<std::size_t>(id)];
                if (slot.stamp == stamp) {
                    continue;
                }
                slot.stamp = stamp;
                if (!accept(slot.item)) {
                    continue;
                }
                float d = 0.0f;
                Vec3 n;
                if (RayItem(origin, dir, hit.distance, slot.item, d, n) &&
                    (!found || d < hit.distance)) {
                    found = true;
                    hit.item = id;
                    hit.distance = d;
                    hit.normal = n;
                }
            }
            return true;
        });
        return found;
    }

    static bool RayItem(Vec3 origin, Vec3 dir, float maxDistance, const GridItem& item,
                        float& distance, Vec3& normal);
    static void ComputeBounds(GridItem& item);

  private:
    struct Slot {
        GridItem item;
        int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
        std::uint32_t stamp = 0;
        bool live = false;
    };

    int CellOf(float v) const { return static_cast<int>(std::floor(v * inverseCell)); }
    static std::int64_t Key(int x, int z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    void Insert(int id);
    void Erase(int id);
    // Visits the cells a ray crosses, in order, with the distance at which it enters each;
    // stops when fn returns false.
    template <class F>
    void WalkCells(Vec3 origin, Vec3 dir, float maxDistance, F&& fn) const;

    float cellSize;
    float inverseCell;
    std::vector<Slot> items;
    std::vector<int> freeIds;
    std::unordered_map<std::int64_t, std::vector<int>> cells;
    std::uint32_t stamp = 0;
};

template <class F>
void CollisionGrid::WalkCells(Vec3 origin, Vec3 dir, float maxDistance, F&& fn) const {
    int x = CellOf(origin.x);
    int z = CellOf(origin.z);
    const int stepX = dir.x > 0.0f ? 1 : -1;
    const int stepZ = dir.z > 0.0f ? 1 : -1;
    const float inf = 1e30f;
    const float dx = std::abs(dir.x) > 1e-9f ? cellSize / std::abs(dir.x) : inf;
    const float dz = std::abs(dir.z) > 1e-9f ? cellSize / std::abs(dir.z) : inf;
    auto firstCross = [&](float o, float d, int cell) {
        if (std::abs(d) <= 1e-9f) {
            return inf;
        }
        const float edge =
            (d > 0.0f ? static_cast<float>(cell + 1) : static_cast<float>(cell)) * cellSize;
        return (edge - o) / d;
    };
    float tx = firstCross(origin.x, dir.x, x);
    float tz = firstCross(origin.z, dir.z, z);
    float entry = 0.0f;
    for (int guard = 0; guard < 100000; ++guard) {
        if (!fn(x, z, entry)) {
            return;
        }
        if (tx < tz) {
            entry = tx;
            tx += dx;
            x += stepX;
        } else {
            entry = tz;
            tz += dz;
            z += stepZ;
        }
        if (entry > maxDistance) {
            return;
        }
    }
}

}  // namespace engine
