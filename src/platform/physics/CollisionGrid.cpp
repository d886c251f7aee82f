/*
 * Files world-space shapes into cells of the ground plane so that queries and rays look only at
 * nearby ones. Add stores an item under an id and Insert turns its X and Z bounds into a cell
 * range; Update and Remove later undo that filing through Erase, using the range kept in the slot.
 * An item's bounds live both in its slot and in a parallel array, so the two are written together.
 * Nothing here derives bounds while filing, so ComputeBounds has to run on an item before it is
 * added or updated.
 */
#include "platform/physics/CollisionGrid.h"

#include <algorithm>

#include "platform/physics/ShapeMath.h"

namespace engine {

// The size must be above zero, since cell indices come from multiplying by its inverse and
// rounding down: with size 2, x = 5 falls in column 2 and x = -0.5 in column -1.
CollisionGrid::CollisionGrid(float size) : cellSize(size), inverseCell(1.0f / size) {
    cellLists.Reserve(kChunkRoom);
}

void CollisionGrid::ComputeBounds(GridItem& g) {
    switch (g.kind) {
        case GridShape::Box: {
            // Extent of the rotated box along each world axis.
            const glm::mat3 r = glm::mat3_cast(g.rotation);
            Vec3 e(0.0f);
            for (int i = 0; i < 3; ++i) {
                // Column i of the matrix is the box's own axis i in world space. Summing absolute
                // values takes the farthest corner: half extents (2, 1, 1) turned 90 degrees about
                // Y give about (1, 1, 2).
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

// The most recently freed id is reused first, so an id kept after Remove may come to name another
// item.
int CollisionGrid::Add(const GridItem& item) {
    int id;
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
    } else {
        id = static_cast<int>(items.size());
        items.emplace_back();
        bounds.emplace_back();
    }
    Slot& slot = items[static_cast<std::size_t>(id)];
    slot.item = item;
    Bounds& b = bounds[static_cast<std::size_t>(id)];
    b.min = item.boundsMin;
    b.max = item.boundsMax;
    b.tags = item.tags;
    b.owner = item.owner;
    slot.live = true;
    Insert(id);
    return id;
}

void CollisionGrid::Remove(int id) {
    // An id out of range or already removed is ignored; freeing one twice would hand the same slot
    // to two later items.
    if (id < 0 || static_cast<std::size_t>(id) >= items.size() ||
        !items[static_cast<std::size_t>(id)].live) {
        return;
    }
    Erase(id);
    items[static_cast<std::size_t>(id)].live = false;
    freeIds.push_back(id);
}

// Needs the id of a live item. The new bounds are stored even when the cells stay the same,
// because queries test them exactly.
void CollisionGrid::Update(int id, const GridItem& item) {
    Slot& slot = items[static_cast<std::size_t>(id)];
    slot.item = item;
    Bounds& b = bounds[static_cast<std::size_t>(id)];
    b.min = item.boundsMin;
    b.max = item.boundsMax;
    b.tags = item.tags;
    b.owner = item.owner;
    const std::uint32_t bit = LayerBit(item.layer);
    if (bit == slot.layerBit && CellOf(item.boundsMin.x) == slot.x0 &&
        CellOf(item.boundsMax.x) == slot.x1 && CellOf(item.boundsMin.z) == slot.z0 &&
        CellOf(item.boundsMax.z) == slot.z1) {
        return;
    }
    // Erase works from the old cell range and layer still in the slot, not from the item just
    // stored, so it must run before Insert overwrites them.
    Erase(id);
    Insert(id);
}

CollisionGrid::Cell& CollisionGrid::CellFor(int x, int z) {
    const int dx = x - denseX;
    const int dz = z - denseZ;
    if (dx >= 0 && dx < denseW && dz >= 0 && dz < denseH) {
        return dense[static_cast<std::size_t>(dz * denseW + dx)];
    }
    // Creates the map cell when it is absent, so this is for filing; lookups use FindCell.
    return sparse[Key(x, z)];
}

void CollisionGrid::GrowDense(int x0, int x1, int z0, int z1) {
    int nx0 = x0;
    int nx1 = x1;
    int nz0 = z0;
    int nz1 = z1;
    // The new block must contain the old one, as every old cell is moved into it below.
    if (denseW > 0) {
        nx0 = std::min(nx0, denseX);
        nx1 = std::max(nx1, denseX + denseW - 1);
        nz0 = std::min(nz0, denseZ);
        nz1 = std::max(nz1, denseZ + denseH - 1);
    }
    if (static_cast<std::int64_t>(nx1) - nx0 + 1 > kMaxDense ||
        static_cast<std::int64_t>(nz1) - nz0 + 1 > kMaxDense) {
        return;  // too far apart: the outliers live in the map
    }
    if (denseW > 0 && nx0 == denseX && nz0 == denseZ && nx1 - nx0 + 1 == denseW &&
        nz1 - nz0 + 1 == denseH) {
        return;
    }
    // Slack around the new block: at least four cells a side, and a block that grows at least
    // doubles, so neither a crowd walking off its edge nor bullets flying ever farther make it
    // grow more than a few times.
    // The first block spans kFirstDense cells a side (the whole of an arena and the ground
    // its bullets reach).
    const int slack = std::max({4, denseW / 2, denseH / 2});
    const int wantW = std::min(std::max(nx1 - nx0 + 1 + 2 * slack, kFirstDense), kMaxDense);
    const int wantH = std::min(std::max(nz1 - nz0 + 1 + 2 * slack, kFirstDense), kMaxDense);
    // Spare cells are split between both sides. A first item in column 5 alone gets 192 columns
    // starting at 5 - 191 / 2 = -90, so the block spans -90 to 101.
    const int ox = nx0 - (wantW - (nx1 - nx0 + 1)) / 2;
    const int oz = nz0 - (wantH - (nz1 - nz0 + 1)) / 2;
    std::vector<Cell> grown(static_cast<std::size_t>(wantW) * static_cast<std::size_t>(wantH));
    for (int z = 0; z < denseH; ++z) {
        for (int x = 0; x < denseW; ++x) {
            const int gx = denseX + x - ox;
            const int gz = denseZ + z - oz;
            grown[static_cast<std::size_t>(gz * wantW + gx)] =
                std::move(dense[static_cast<std::size_t>(z * denseW + x)]);
        }
    }
    dense = std::move(grown);
    denseX = ox;
    denseZ = oz;
    denseW = wantW;
    denseH = wantH;
    // Map cells now inside the block move in.
    for (auto it = sparse.begin(); it != sparse.end();) {
        // Undoes Key: x is the high half and z the low half, whose cast back to signed restores
        // negative rows. Lookups try the block first, so an entry left in the map under a covered
        // cell would no longer be found.
        const int x = static_cast<int>(it->first >> 32);
        const int z = static_cast<int>(static_cast<std::uint32_t>(it->first));
        const int dx = x - denseX;
        const int dz = z - denseZ;
        if (dx >= 0 && dx < denseW && dz >= 0 && dz < denseH) {
            Cell& cell = dense[static_cast<std::size_t>(dz * denseW + dx)];
            EntryLists::List& from = it->second.entries;
            while (!EntryLists::Empty(from)) {
                const Entry e = cellLists.Back(from);
                cellLists.PopBack(from);
                cellLists.Push(cell.entries, e);
            }
            cell.layers |= it->second.layers;
            it = sparse.erase(it);
        } else {
            ++it;
        }
    }
}

void CollisionGrid::Insert(int id) {
    Slot& slot = items[static_cast<std::size_t>(id)];
    slot.x0 = CellOf(slot.item.boundsMin.x);
    slot.x1 = CellOf(slot.item.boundsMax.x);
    slot.z0 = CellOf(slot.item.boundsMin.z);
    slot.z1 = CellOf(slot.item.boundsMax.z);
    slot.layerBit = LayerBit(slot.item.layer);
    // Counted in 64 bits because clamped indices can span 200 million cells a side. 64 by 64 cells
    // is exactly the limit and is still filed; 65 by 64 goes to the large list.
    slot.large = (static_cast<std::int64_t>(slot.x1) - slot.x0 + 1) *
                     (static_cast<std::int64_t>(slot.z1) - slot.z0 + 1) >
                 kMaxItemCells;
    if (slot.large) {
        large.push_back({id, LayerIndex(slot.item.layer), 0});
        largeLayers |= slot.layerBit;
        return;
    }
    // With no block yet this is true for any range, so the first filed item creates it. Growing
    // comes before the loop because it replaces the cells that CellFor refers to.
    if (slot.x0 < denseX || slot.x1 >= denseX + denseW || slot.z0 < denseZ ||
        slot.z1 >= denseZ + denseH) {
        GrowDense(slot.x0, slot.x1, slot.z0, slot.z1);
    }
    for (int x = slot.x0; x <= slot.x1; ++x) {
        for (int z = slot.z0; z <= slot.z1; ++z) {
            Cell& cell = CellFor(x, z);
            // These bits let a box query report an item once without marking it. For an item in
            // columns 3 and 4, a query starting at column 3 meets it there and skips it in column
            // 4, where the column bit is required but missing; a query starting at column 4 does
            // not require it.
            const auto starts = static_cast<std::uint8_t>((x == slot.x0 ? kStartsColumn : 0) |
                                                          (z == slot.z0 ? kStartsRow : 0));
            cellLists.Push(cell.entries, {id, LayerIndex(slot.item.layer), starts});
            cell.layers |= slot.layerBit;
        }
    }
}

void CollisionGrid::Erase(int id) {
    Slot& slot = items[static_cast<std::size_t>(id)];
    if (slot.large) {
        auto pos =
            std::find_if(large.begin(), large.end(), [id](const Entry& e) { return e.id == id; });
        *pos = large.back();
        // The last entry has filled the gap, so the list's order is not kept. The layer union is
        // then rebuilt exactly, which is cheap for a short list.
        large.pop_back();
        largeLayers = 0;
        for (const Entry& e : large) {
            largeLayers |= e.Bit();
        }
        slot.large = false;
        slot.x1 = slot.x0 - 1;
        return;
    }
    for (int x = slot.x0; x <= slot.x1; ++x) {
        for (int z = slot.z0; z <= slot.z1; ++z) {
            // FindCell, unlike CellFor, does not add an empty map cell when there is none.
            const Cell* found = FindCell(x, z);
            if (found == nullptr) {
                continue;
            }
            Cell& cell = const_cast<Cell&>(*found);
            if (!cellLists.EraseFirst(cell.entries, [id](const Entry& e) { return e.id == id; })) {
                continue;
            }
            // The cell's layer bits are cleared when it empties, not entry by entry: finding
            // whether another entry carries the bit was a walk over the whole cell for each
            // bullet leaving a packed one, and a bit left over only makes a query look at
            // the cell's entries, which it filters one by one anyway.
            if (EntryLists::Empty(cell.entries)) {
                cell.layers = 0;
            }
        }
    }
    // An empty range makes a repeated Erase do nothing until Insert sets a new one.
    slot.x1 = slot.x0 - 1;
}

// Raycast passes the nearest distance found so far as maxDistance, so each hit narrows the tests
// that follow. The distance and normal count only when this returns true.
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
