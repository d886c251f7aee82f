#include "platform/navigation/FlowFieldGrid.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
// Points on two polygons further apart in height than this are on two floors.
constexpr float kFloorGap = 1.0f;
// The eight steps from a cell, row by row: (-1,-1) (0,-1) (1,-1) (-1,0) (1,0) (-1,1) (0,1)
// (1,1); kDiagonalSteps has the bits of the diagonal ones.
constexpr int kStepX[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
constexpr int kStepZ[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr unsigned kDiagonalSteps = 0b10100101u;

// Tests in the x-z plane only, ignoring height. The cross product's sign tells on which side of an
// edge the point lies; a point inside a convex polygon is on the same side of all edges, so seeing
// both signs means outside. Values within 1e-4 of zero count for neither side, which is what lets
// edge points in.
bool InsideConvex(const float* verts, const unsigned short* index, int count, float x, float z) {
    // Either winding; a point on an edge counts as inside (both polygons sharing it claim it).
    bool anyLeft = false;
    bool anyRight = false;
    // j trails i by one and starts at the last vertex, so the closing edge is tested too.
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const float* a = &verts[index[j] * 3];
        const float* b = &verts[index[i] * 3];
        const float cross = (b[0] - a[0]) * (z - a[2]) - (b[2] - a[2]) * (x - a[0]);
        anyLeft = anyLeft || cross > 1e-4f;
        anyRight = anyRight || cross < -1e-4f;
    }
    return !(anyLeft && anyRight);
}

}  // namespace

bool FlowFieldGrid::Build(const dtNavMesh& mesh, const dtNavMeshQuery& query, float cellSize,
                          int maxCells) {
    Clear();
    float lo[2] = {kInf, kInf};
    float hi[2] = {-kInf, -kInf};
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile == nullptr || tile->header == nullptr) {
            continue;
        }
        lo[0] = std::min(lo[0], tile->header->bmin[0]);
        lo[1] = std::min(lo[1], tile->header->bmin[2]);
        hi[0] = std::max(hi[0], tile->header->bmax[0]);
        hi[1] = std::max(hi[1], tile->header->bmax[2]);
    }
    if (!(hi[0] > lo[0]) || !(hi[1] > lo[1])) {
        return false;
    }
    const float area = (hi[0] - lo[0]) * (hi[1] - lo[1]);
    size = std::max(cellSize, std::sqrt(area / static_cast<float>(maxCells)));
    originX = lo[0];
    originZ = lo[1];
    width = static_cast<int>(std::ceil((hi[0] - lo[0]) / size));
    depth = static_cast<int>(std::ceil((hi[1] - lo[1]) / size));
    // A lattice at half a cell: even points are cell corners, odd ones cell centres.
    const int lw = 2 * width + 1;
    const int ld = 2 * depth + 1;
    const float half = size * 0.5f;
    std::vector<float> pointHeight(static_cast<std::size_t>(lw) * ld, kInf);
    std::vector<dtPolyRef> centreRef(static_cast<std::size_t>(width) * depth, 0);
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        if (tile == nullptr || tile->header == nullptr) {
            continue;
        }
        const dtPolyRef base = mesh.getPolyRefBase(tile);
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION || poly.vertCount < 3) {
                continue;
            }
            float pmin[2] = {kInf, kInf};
            float pmax[2] = {-kInf, -kInf};
            float meanY = 0.0f;
            for (int v = 0; v < poly.vertCount; ++v) {
                const float* q = &tile->verts[poly.verts[v] * 3];
                pmin[0] = std::min(pmin[0], q[0]);
                pmin[1] = std::min(pmin[1], q[2]);
                pmax[0] = std::max(pmax[0], q[0]);
                pmax[1] = std::max(pmax[1], q[2]);
                meanY += q[1];
            }
            meanY /= static_cast<float>(poly.vertCount);
            const int x0 = std::max(0, static_cast<int>(std::floor((pmin[0] - originX) / half)));
            const int z0 = std::max(0, static_cast<int>(std::floor((pmin[1] - originZ) / half)));
            const int x1 =
                std::min(lw - 1, static_cast<int>(std::ceil((pmax[0] - originX) / half)));
            const int z1 =
                std::min(ld - 1, static_cast<int>(std::ceil((pmax[1] - originZ) / half)));
            for (int lz = z0; lz <= z1; ++lz) {
                for (int lx = x0; lx <= x1; ++lx) {
                    const float x = originX + static_cast<float>(lx) * half;
                    const float z = originZ + static_cast<float>(lz) * half;
                    if (!InsideConvex(tile->verts, poly.verts, poly.vertCount, x, z)) {
                        continue;
                    }
                    float& h = pointHeight[static_cast<std::size_t>(lz) * lw + lx];
                    if (h != kInf && std::abs(h - meanY) > kFloorGap) {
                        Clear();
                        return false;
                    }
                    h = meanY;
                    if ((lx & 1) != 0 && (lz & 1) != 0) {
                        centreRef[static_cast<std::size_t>(lz / 2) * width + lx / 2] =
                            base | static_cast<dtPolyRef>(p);
                    }
                }
            }
        }
    }
    const std::size_t cells = static_cast<std::size_t>(width) * depth;
    walkable.assign(cells, 0);
    height.assign(cells, 0.0f);
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            auto on = [&](int lx, int lz) {
                return pointHeight[static_cast<std::size_t>(lz) * lw + lx] != kInf;
            };
            const int lx = 2 * x;
            const int lz = 2 * z;
            const std::size_t c = static_cast<std::size_t>(z) * width + x;
            if (!on(lx + 1, lz + 1) || !on(lx, lz) || !on(lx + 2, lz) || !on(lx, lz + 2) ||
                !on(lx + 2, lz + 2)) {
                continue;
            }
            const float centre[3] = {originX + (static_cast<float>(x) + 0.5f) * size,
                                     pointHeight[static_cast<std::size_t>(lz + 1) * lw + lx + 1],
                                     originZ + (static_cast<float>(z) + 0.5f) * size};
            float h = centre[1];
            query.getPolyHeight(centreRef[c], centre, &h);
            walkable[c] = 1;
            height[c] = h;
        }
    }
    // Each walkable cell's steps, in the order the search takes them: to a walkable
    // neighbour on the grid, a diagonal one only past two walkable sides (never cutting a
    // corner).
    steps.assign(cells, 0);
    for (int z = 0; z < depth; ++z) {
        for (int x = 0; x < width; ++x) {
            const std::size_t c = static_cast<std::size_t>(z) * width + x;
            if (walkable[c] == 0) {
                continue;
            }
            auto open = [&](int nx, int nz) {
                return nx >= 0 && nz >= 0 && nx < width && nz < depth &&
                       walkable[static_cast<std::size_t>(nz) * width + nx] != 0;
            };
            std::uint8_t bits = 0;
            for (int k = 0; k < 8; ++k) {
                const int dx = kStepX[k];
                const int dz = kStepZ[k];
                const bool diagonal = dx != 0 && dz != 0;
                if (open(x + dx, z + dz) && (!diagonal || (open(x + dx, z) && open(x, z + dz)))) {
                    bits = static_cast<std::uint8_t>(bits | (1u << k));
                }
            }
            steps[c] = bits;
        }
    }
    // Every cached field and the search's costs get their room now, so the first search
    // into each slot during play allocates nothing.
    fields.resize(kCachedFields);
    for (Field& f : fields) {
        f.next.reserve(cells);
        f.distance.reserve(cells);
    }
    cost.reserve(cells);
    // The search's open list holds a front of cells, far fewer than the grid: a quarter of it
    // in each bucket leaves the first searches of a night nothing to grow.
    for (auto& b : buckets) {
        b.reserve(cells / 4 + 16);
    }
    return true;
}

void FlowFieldGrid::Clear() {
    width = depth = 0;
    walkable.clear();
    steps.clear();
    height.clear();
    fields.clear();
}

// Scans the whole square of cells around the start and compares squared distances, so a straight
// neighbour (1) beats a diagonal one (2). Ties keep the first found, the one with the lowest z,
// then the lowest x. The cell must lie in the grid or be negative.
int FlowFieldGrid::NearestWalkable(int cell, int rings) const {
    if (cell < 0) {
        return -1;
    }
    if (Walkable(cell)) {
        return cell;
    }
    const int cx = cell % width;
    const int cz = cell / width;
    int best = -1;
    int bestD = 0;
    for (int dz = -rings; dz <= rings; ++dz) {
        for (int dx = -rings; dx <= rings; ++dx) {
            const int x = cx + dx;
            const int z = cz + dz;
            if (x < 0 || z < 0 || x >= width || z >= depth) {
                continue;
            }
            const int c = z * width + x;
            const int d = dx * dx + dz * dz;
            if (Walkable(c) && (best < 0 || d < bestD)) {
                best = c;
                bestD = d;
            }
        }
    }
    return best;
}

// The returned pointer refers to a cache slot that a later frame may refill for another goal, so
// callers should ask again each frame rather than keep it.
const FlowFieldGrid::Field* FlowFieldGrid::FieldTo(int goal, std::uint64_t frame,
                                                   int& searchesLeft) {
    if (!Walkable(goal)) {
        return nullptr;
    }
    Field* oldest = nullptr;
    for (Field& f : fields) {
        // A hit costs no search and renews the slot's claim for this frame. Unused slots hold goal
        // -1, which cannot match a walkable cell.
        if (f.goal == goal) {
            f.lastUse = frame;
            return &f;
        }
        // Fields already handed out this frame are not candidates, so their users don't see them
        // change. Fresh slots have lastUse 0, so frame numbers must start at 1 or later for them
        // to be filled.
        if (f.lastUse < frame && (oldest == nullptr || f.lastUse < oldest->lastUse)) {
            oldest = &f;
        }
    }
    if (oldest == nullptr || searchesLeft <= 0) {
        return nullptr;
    }
    // The budget is the caller's own variable, so one count can be shared by many requests.
    --searchesLeft;
    Search(*oldest, goal);
    oldest->lastUse = frame;
    return oldest;
}

void FlowFieldGrid::Search(Field& field, int goal) {
    // Dijkstra with integer costs (a diagonal 7/5 of a side, within 1% of the root of two),
    // so the open list is a ring of buckets instead of a heap.
    ++searchCount;
    constexpr std::uint32_t kSide = 5;
    constexpr std::uint32_t kDiagonal = 7;
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    const std::size_t cells = walkable.size();
    field.goal = goal;
    field.next.assign(cells, kUnreachable);
    field.next[static_cast<std::size_t>(goal)] = kAtGoal;
    cost.assign(cells, kNone);
    cost[static_cast<std::size_t>(goal)] = 0;
    for (auto& b : buckets) {
        b.clear();
    }
    buckets[0].push_back(goal);
    std::size_t pending = 1;
    for (std::uint32_t d = 0; pending > 0; ++d) {
        std::vector<int>& bucket = buckets[d & 7u];
        // Steps of 5 and 7 land in other buckets: nothing joins this one while it is read.
        for (std::size_t i = 0; i < bucket.size(); ++i) {
            const int c = bucket[i];
            --pending;
            if (cost[static_cast<std::size_t>(c)] != d) {
                continue;
            }
            // The steps of one cell, as bits in the order dz, then dx, from -1 to 1.
            for (unsigned bits = steps[static_cast<std::size_t>(c)]; bits != 0; bits &= bits - 1) {
                const int k = std::countr_zero(bits);
                const int n = c + kStepZ[k] * width + kStepX[k];
                const std::uint32_t nd =
                    d + (((kDiagonalSteps >> k) & 1u) != 0 ? kDiagonal : kSide);
                if (nd < cost[static_cast<std::size_t>(n)]) {
                    cost[static_cast<std::size_t>(n)] = nd;
                    field.next[static_cast<std::size_t>(n)] = c;
                    buckets[nd & 7u].push_back(n);
                    ++pending;
                }
            }
        }
        bucket.clear();
    }
    field.distance.resize(cells);
    for (std::size_t c = 0; c < cells; ++c) {
        field.distance[c] =
            cost[c] == kNone ? kInf : static_cast<float>(cost[c]) / static_cast<float>(kSide);
    }
}

}  // namespace engine
