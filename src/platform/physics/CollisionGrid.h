#pragma once
// A uniform grid over the ground plane (X, Z) holding simple world-space shapes: boxes,
// spheres, capsules and triangles. The character mover queries it for what a capsule
// touches and the physics world walks it for rays; far cheaper than a general sweep.
// Each cell keeps its items' layer bits, so a query for some layers skips the rest (and
// whole cells holding none of them) without reading the items. Items covering more than
// kMaxItemCells cells (a huge ground, a long wall) stay out of the cells in a short list
// that every query tests directly, so no item costs memory by its area.

#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ChunkedLists.h"
#include "platform/physics/Physics.h"

namespace engine {

enum class GridShape : std::uint8_t { Box, Sphere, Capsule, Triangle };

// What the owner of an item is, for filters that should not look the owner up.
enum GridTag : std::uint32_t {
    GridTagTrigger = 1,
    GridTagDynamicBody = 2,  // a simulated (not kinematic) rigid body
    GridTagCharacter = 4,
};

struct GridItem {
    GridShape kind = GridShape::Box;
    Vec3 a{0.0f};  // box or sphere centre, capsule end, triangle corner
    Vec3 b{0.0f};
    Vec3 c{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 half{0.0f};
    float radius = 0.0f;
    int layer = 0;
    int owner = -1;          // proxy id in the physics world
    std::uint32_t tags = 0;  // GridTag bits, set by the owner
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

    // Calls fn(id, item) once for each item on the layers of `layers` whose bounds overlap
    // the box: the huge items first, then cell by cell (X outer, Z inner), each item in the
    // first of the box's cells it is filed in.
    template <class F>
    void Query(Vec3 min, Vec3 max, std::uint32_t layers, F&& fn) const {
        VisitFiled(min, max, layers, [&](int id) {
            if (Overlaps(id, min, max)) {
                fn(id, items[static_cast<std::size_t>(id)].item);
            }
        });
    }
    // Calls fn(id), in Query's order, for each item on `layers` filed where the box reaches,
    // its bounds not yet tested: a caller can ask for all of them ahead (Prefetch) before
    // testing any, so that their fetches overlap instead of being waited for one by one.
    template <class F>
    void VisitFiled(Vec3 min, Vec3 max, std::uint32_t layers, F&& fn) const {
        WalkBox(min, max, layers, fn, [&](const Cell& cell, std::uint8_t needs) {
            cellLists.ForEach(cell.entries, [&](const Entry& e) {
                if ((e.Bit() & layers) != 0 && (e.starts & needs) == needs) {
                    fn(e.id);
                }
            });
        });
    }
    // Room for `count` items at once.
    void Reserve(std::size_t count) {
        items.reserve(count);
        bounds.reserve(count);
        freeIds.reserve(count);
    }
    // VisitFiled's ids appended to `ids` (whose room is kept), with no branch per entry: in
    // a packed horde which entries pass is a coin toss the processor cannot predict.
    void CollectFiled(Vec3 min, Vec3 max, std::uint32_t layers, std::vector<int>& ids) const {
        WalkBox(
            min, max, layers, [&](int id) { ids.push_back(id); },
            [&](const Cell& cell, std::uint8_t needs) {
                std::size_t n = ids.size();
                ids.resize(n + static_cast<std::size_t>(EntryLists::Size(cell.entries)));
                int* out = ids.data();
                cellLists.ForEach(cell.entries, [&](const Entry& e) {
                    out[n] = e.id;
                    n += static_cast<std::size_t>(((e.Bit() & layers) != 0) &
                                                  ((e.starts & needs) == needs));
                });
                ids.resize(n);
            });
    }
    bool Overlaps(int id, Vec3 min, Vec3 max) const {
        return Overlaps(bounds[static_cast<std::size_t>(id)], min, max);
    }
    // Whether the item's bounds overlap the box and it is neither `owner`'s nor tagged with
    // any of `tags`, without a branch and without reading the item.
    bool OverlapsOther(int id, Vec3 min, Vec3 max, int owner, std::uint32_t tags) const {
        const Bounds& b = bounds[static_cast<std::size_t>(id)];
        return static_cast<bool>(Overlaps(b, min, max) & (b.owner != owner) &
                                 ((b.tags & tags) == 0));
    }
    // Asks for an item's bounds ahead of reading them.
    void PrefetchBounds(int id) const {
        __builtin_prefetch(&bounds[static_cast<std::size_t>(id)], 0);
    }
    // Asks for an item's shape ahead of reading it.
    void Prefetch(int id) const {
        const char* g = reinterpret_cast<const char*>(&items[static_cast<std::size_t>(id)].item);
        for (std::size_t at = 0; at < sizeof(GridItem); at += 64) {
            __builtin_prefetch(g + at, 0);
        }
        __builtin_prefetch(g + sizeof(GridItem) - 1, 0);
    }
    template <class F>
    void Query(Vec3 min, Vec3 max, F&& fn) const {
        Query(min, max, Physics::kAllLayers, fn);
    }

    // Nearest hit of a ray (dir a unit vector) among the items on `layers` accepted by
    // `accept(item)`. Unstamped, an item filed in several cells the ray crosses is tested in
    // each (the same hit: a test again cannot replace it) and nothing is written, so rays may
    // be cast on several threads at once.
    template <class Accept>
    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, std::uint32_t layers, Accept&& accept,
                 GridRayHit& hit, bool stamped = true) {
        if (stamped) {
            ++stamp;
        }
        bool found = false;
        hit.distance = maxDistance;
        auto test = [&](const Entry& e) {
            const Slot& slot = items[static_cast<std::size_t>(e.id)];
            if (!accept(slot.item)) {
                return;
            }
            float d = 0.0f;
            Vec3 n;
            if (RayItem(origin, dir, hit.distance, slot.item, d, n) &&
                (!found || d < hit.distance)) {
                found = true;
                hit.item = e.id;
                hit.distance = d;
                hit.normal = n;
            }
        };
        if ((largeLayers & layers) != 0) {
            for (const Entry& e : large) {
                if ((e.Bit() & layers) != 0) {
                    test(e);
                }
            }
        }
        WalkCells(origin, dir, maxDistance, [&](int x, int z, float cellEntry) {
            if (found && cellEntry > hit.distance) {
                return false;
            }
            const Cell* cell = FindCell(x, z);
            if (cell == nullptr || (cell->layers & layers) == 0) {
                return true;
            }
            cellLists.ForEach(cell->entries, [&](const Entry& e) {
                if ((e.Bit() & layers) == 0) {
                    return;
                }
                if (stamped) {
                    const auto at = static_cast<std::size_t>(e.id);
                    if (bounds[at].stamp == stamp) {
                        return;
                    }
                    bounds[at].stamp = stamp;
                }
                test(e);
            });
            return true;
        });
        return found;
    }
    template <class Accept>
    bool Raycast(Vec3 origin, Vec3 dir, float maxDistance, Accept&& accept, GridRayHit& hit) {
        return Raycast(origin, dir, maxDistance, Physics::kAllLayers, accept, hit);
    }

    static std::uint8_t LayerIndex(int layer) {
        return static_cast<std::uint8_t>(static_cast<unsigned>(layer) & 31u);
    }
    static std::uint32_t LayerBit(int layer) { return 1u << LayerIndex(layer); }
    // Whether the box [aMin, aMax] overlaps [min, max], in one branch for the six tests: in a
    // horde which boxes are near is not predictable, and a short-circuit would mispredict.
    static bool BoxesOverlap(Vec3 aMin, Vec3 aMax, Vec3 min, Vec3 max) {
        return static_cast<bool>((aMin.x <= max.x) & (aMax.x >= min.x) & (aMin.y <= max.y) &
                                 (aMax.y >= min.y) & (aMin.z <= max.z) & (aMax.z >= min.z));
    }

    // Items covering more cells than this are tested directly instead of filed in cells.
    static constexpr std::int64_t kMaxItemCells = 4096;

    static bool RayItem(Vec3 origin, Vec3 dir, float maxDistance, const GridItem& item,
                        float& distance, Vec3& normal);
    static void ComputeBounds(GridItem& item);

  private:
    struct Slot {
        GridItem item;
        int x0 = 0, x1 = -1, z0 = 0, z1 = -1;
        std::uint32_t layerBit = 0;  // as filed in the cells
        bool live = false;
        bool large = false;  // in `large`, not in the cells
    };
    // Set on a cell's entry when the item's first column (row) of cells is the cell's.
    static constexpr std::uint8_t kStartsColumn = 1;
    static constexpr std::uint8_t kStartsRow = 2;
    struct Entry {
        int id = -1;
        std::uint8_t layer = 0;   // 0..31
        std::uint8_t starts = 0;  // kStartsColumn | kStartsRow
        std::uint32_t Bit() const { return 1u << layer; }
    };
    // A cell in the packed horde lists a few dozen entries: in chunks of 32 (a quarter of a
    // kilobyte), walking it follows one or two links instead of several.
    static constexpr int kCellChunk = 32;
    using EntryLists = ChunkedLists<Entry, kCellChunk>;
    struct Cell {
        EntryLists::List entries;
        // The union of the entries' bits, and perhaps of some that have left since it last
        // emptied: a query skips a cell without any of its layers.
        std::uint32_t layers = 0;
    };

    // An item's bounds and the stamp of the last ray that visited it, side by side: a ray
    // through a packed cell reads both for every entry, from one cache line.
    struct Bounds {
        Vec3 min{0.0f};
        Vec3 max{0.0f};
        std::uint32_t stamp = 0;
        // The item's owner and tags, so that a filter on them reads no item.
        std::uint32_t tags = 0;
        int owner = -1;
    };
    static bool Overlaps(const Bounds& g, Vec3 min, Vec3 max) {
        return BoxesOverlap(g.min, g.max, min, max);
    }

    int CellOf(float v) const {
        // Clamped so that far-off or non-finite coordinates cannot overflow the cell index.
        const float c = std::floor(v * inverseCell);
        return c >= 1e8f ? 100000000 : c <= -1e8f ? -100000000 : c == c ? static_cast<int>(c) : 0;
    }
    static std::int64_t Key(int x, int z) {
        return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(z);
    }
    const Cell* FindCell(int x, int z) const {
        const int dx = x - denseX;
        const int dz = z - denseZ;
        if (dx >= 0 && dx < denseW && dz >= 0 && dz < denseH) {
            return &dense[static_cast<std::size_t>(dz * denseW + dx)];
        }
        if (sparse.empty()) {
            return nullptr;
        }
        auto it = sparse.find(Key(x, z));
        return it == sparse.end() ? nullptr : &it->second;
    }
    Cell& CellFor(int x, int z);
    // Widens the dense block of cells to cover the cells x0..x1, z0..z1 where that keeps it
    // within kMaxDense cells a side.
    void GrowDense(int x0, int x1, int z0, int z1);
    void Insert(int id);
    void Erase(int id);
    // Visits the cells a ray crosses, in order, with the distance at which it enters each;
    // stops when fn returns false.
    template <class F>
    void WalkCells(Vec3 origin, Vec3 dir, float maxDistance, F&& fn) const;

    // Calls onLarge(id) for each huge item on `layers`, then cellFn(cell, needs) for each cell
    // of the box holding any of them, X outer, Z inner. An item filed in several of the box's
    // cells is met first in the cell of its first column and row within the box: `needs` are
    // the starts bits an entry must carry to be met in this cell.
    template <class Large, class CellFn>
    void WalkBox(Vec3 min, Vec3 max, std::uint32_t layers, Large&& onLarge, CellFn&& cellFn) const {
        if ((largeLayers & layers) != 0) {
            for (const Entry& e : large) {
                if ((e.Bit() & layers) != 0) {
                    onLarge(e.id);
                }
            }
        }
        const int x0 = CellOf(min.x);
        const int x1 = CellOf(max.x);
        const int z0 = CellOf(min.z);
        const int z1 = CellOf(max.z);
        for (int x = x0; x <= x1; ++x) {
            for (int z = z0; z <= z1; ++z) {
                const Cell* cell = FindCell(x, z);
                if (cell != nullptr && (cell->layers & layers) != 0) {
                    cellFn(*cell, static_cast<std::uint8_t>((x == x0 ? 0 : kStartsColumn) |
                                                            (z == z0 ? 0 : kStartsRow)));
                }
            }
        }
    }

    static constexpr int kMaxDense = 512;
    // The first block's cells a side: 384 units of 2-unit cells, an arena and the ground a
    // bullet fired from its edge reaches in its three seconds (over 100 units).
    static constexpr int kFirstDense = 192;
    // Chunks of cell entries made room for up front: a horde of ten thousand capsules.
    static constexpr std::size_t kChunkRoom = 4096;
    float cellSize;
    float inverseCell;
    std::vector<Slot> items;
    // By id, apart from the items: what a query reads for every item in the cells it visits.
    std::vector<Bounds> bounds;
    std::vector<int> freeIds;
    // Every cell's entries, in chunks of one pool: a crowd moving from cell to cell reuses
    // the room the cells it left gave back.
    EntryLists cellLists;
    // Cells near the items are kept in one block; cells outside it in a map.
    std::vector<Cell> dense;
    int denseX = 0, denseZ = 0, denseW = 0, denseH = 0;
    std::unordered_map<std::int64_t, Cell> sparse;
    std::vector<Entry> large;
    std::uint32_t largeLayers = 0;  // union of the large items' bits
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
