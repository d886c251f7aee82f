#pragma once
// The navigation mesh's walkable area as a grid of square cells, and distance fields over it
// toward a destination cell (one Dijkstra search per destination, kept in a small cache), so
// many agents bound for the same place share one search instead of a path each.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class FlowFieldGrid {
  public:
    // Each cell's step toward the destination: the next cell's index, or one of these.
    static constexpr int kAtGoal = -1;
    static constexpr int kUnreachable = -2;

    struct Field {
        int goal = -1;
        std::uint64_t lastUse = 0;
        std::vector<float> distance;  // in cells along the grid; infinite when unreachable
        std::vector<int> next;
    };

    // Rasterises the mesh: a cell is walkable when its centre and its four corners lie on
    // the mesh. False (and an empty grid) for a mesh with floors above one another, which a
    // single grid cannot tell apart.
    bool Build(const dtNavMesh& mesh, const dtNavMeshQuery& query, float cellSize, int maxCells);
    void Clear();
    bool Empty() const { return width == 0; }

    // -1 outside the grid. (This and Center are inline: each agent's step on a field asks
    // for several cells.)
    int CellAt(float x, float z) const {
        const float fx = (x - originX) / size;
        const float fz = (z - originZ) / size;
        if (!(fx >= 0.0f) || !(fz >= 0.0f) || fx >= static_cast<float>(width) ||
            fz >= static_cast<float>(depth)) {
            return -1;
        }
        return static_cast<int>(fz) * width + static_cast<int>(fx);
    }
    bool Walkable(int cell) const { return cell >= 0 && walkable[static_cast<std::size_t>(cell)]; }
    // A walkable cell within `rings` cells of `cell` (nearest first), or -1.
    int NearestWalkable(int cell, int rings) const;
    Vec3 Center(int cell) const {
        const int z = cell / width;
        const int x = cell - z * width;
        return {originX + (static_cast<float>(x) + 0.5f) * size,
                height[static_cast<std::size_t>(cell)],
                originZ + (static_cast<float>(z) + 0.5f) * size};
    }
    float cellSize() const { return size; }
    // A cache hint for reading a cell's walkability and height soon (`cell` within the grid).
    void PrefetchCell(int cell) const {
        __builtin_prefetch(&walkable[static_cast<std::size_t>(cell)]);
        __builtin_prefetch(&height[static_cast<std::size_t>(cell)]);
    }

    // The field toward `goal` (a walkable cell). Searched on first use, while at most
    // `searchesLeft` searches remain this frame; a cached field not used since `frame` may
    // be replaced. Nullptr when neither is possible.
    const Field* FieldTo(int goal, std::uint64_t frame, int& searchesLeft);
    int searches() const { return searchCount; }

    static constexpr std::size_t kCachedFields = 16;

  private:
    void Search(Field& field, int goal);

    float originX = 0.0f;
    float originZ = 0.0f;
    float size = 0.5f;
    int width = 0;
    int depth = 0;
    std::vector<std::uint8_t> walkable;
    // Per cell, the steps the search may take from it to its neighbours: one bit each.
    std::vector<std::uint8_t> steps;
    std::vector<float> height;
    std::vector<Field> fields;
    // The search's work space: costs in fifths of a cell (5 a side, 7 a diagonal) and a
    // ring of buckets by cost, one per cost modulo 8 (more than the dearest step).
    std::vector<std::uint32_t> cost;
    std::array<std::vector<int>, 8> buckets;
    int searchCount = 0;
};

}  // namespace engine
