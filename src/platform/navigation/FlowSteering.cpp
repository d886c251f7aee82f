#include "platform/navigation/FlowSteering.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Room.h"
#include "platform/navigation/NavMeshAgent.h"

namespace engine {
namespace {

// Cells of half a metre (larger on big meshes, so that a search stays cheap), at most two new
// searches a frame.
constexpr float kCellSize = 0.5f;
constexpr int kMaxCells = 65536;
constexpr int kSearchesPerFrame = 2;
// Within this distance of its destination (or of its stopping distance plus a metre) an
// agent leaves the field for the crowd's exact final approach; it goes back to the field
// beyond this plus kRejoin, so it does not switch back and forth on the boundary.
constexpr float kFinalApproach = 3.0f;
constexpr float kRejoin = 2.0f;
// Separation: neighbours within their radii plus this are pushed apart, at most kNeighbours
// of them, found on a grid of cells of kHashCell metres over the agents (wider cells where
// the agents spread over more than kHashMaxCells of them).
constexpr float kSeparationMargin = 0.3f;
constexpr int kNeighbours = 6;
constexpr float kHashCell = 1.0f;
constexpr float kHashMaxCells = 65536.0f;

}  // namespace

void FlowSteering::Build(const dtNavMesh& mesh, const dtNavMeshQuery& query) {
    grid.Build(mesh, query, kCellSize, kMaxCells);
}

void FlowSteering::Clear() {
    grid.Clear();
    goalForX = std::numeric_limits<float>::quiet_NaN();
    fieldGoal = -1;
}

void FlowSteering::BeginUpdate(std::uint64_t number) {
    update = number;
    searchesLeft = kSearchesPerFrame;
}

int FlowSteering::GoalCell(float x, float z) {
    if (x != goalForX || z != goalForZ) {
        goalForX = x;
        goalForZ = z;
        goalCell = grid.NearestWalkable(grid.CellAt(x, z), 2);
    }
    return goalCell;
}

const FlowFieldGrid::Field* FlowSteering::FieldFor(int goal) {
    if (goal != fieldGoal || fieldUpdate != update) {
        fieldGoal = goal;
        fieldUpdate = update;
        fieldFound = grid.FieldTo(goal, update, searchesLeft);
    }
    return fieldFound;
}

const FlowFieldGrid::Field* FlowSteering::Choose(const dtCrowdAgent& ag, float stoppingDistance,
                                                 bool onField, int& goal) {
    const float near =
        std::max(kFinalApproach, stoppingDistance + 1.0f) + (onField ? 0.0f : kRejoin);
    const float dx = ag.targetPos[0] - ag.npos[0];
    const float dz = ag.targetPos[2] - ag.npos[2];
    const int cell = grid.CellAt(ag.npos[0], ag.npos[2]);
    goal = GoalCell(ag.targetPos[0], ag.targetPos[2]);
    if (!(dx * dx + dz * dz > near * near && grid.Walkable(cell) && goal >= 0 &&
          std::abs(grid.Center(cell).y - ag.npos[1]) < 1.0f &&
          std::abs(grid.Center(goal).y - ag.targetPos[1]) < 1.0f)) {
        return nullptr;
    }
    const FlowFieldGrid::Field* field = FieldFor(goal);
    if (field == nullptr ||
        field->next[static_cast<std::size_t>(cell)] == FlowFieldGrid::kUnreachable) {
        return nullptr;
    }
    return field;
}

void FlowSteering::ClearNeighbours(std::size_t capacity) {
    MakeRoom(items, capacity);
    items.clear();
}

void FlowSteering::ReserveNeighbours(std::size_t agents) {
    MakeRoom(items, agents);
    MakeRoom(cellOf, agents);
    MakeRoom(entries, agents);
    // The cell size keeps the hash near kHashMaxCells; its rounding adds a row and a column.
    MakeRoom(cellStart, static_cast<std::size_t>(kHashMaxCells) + 1024);
}

void FlowSteering::SortNeighbours() {
    float minX = std::numeric_limits<float>::max();
    float minZ = minX;
    float maxX = std::numeric_limits<float>::lowest();
    float maxZ = maxX;
    for (const Neighbour& n : items) {
        minX = std::min(minX, n.x);
        minZ = std::min(minZ, n.z);
        maxX = std::max(maxX, n.x);
        maxZ = std::max(maxZ, n.z);
    }
    if (minX > maxX) {
        hashWidth = hashDepth = 0;
        return;
    }
    hashX = minX;
    hashZ = minZ;
    hashCell = std::max(kHashCell, std::sqrt((maxX - minX) * (maxZ - minZ) / kHashMaxCells));
    hashWidth = static_cast<int>((maxX - minX) / hashCell) + 1;
    hashDepth = static_cast<int>((maxZ - minZ) / hashCell) + 1;
    const std::size_t cells = static_cast<std::size_t>(hashWidth) * hashDepth;
    // A counting sort: the size of each cell, their starts, then the entries placed from the
    // highest slot down, so each cell lists its agents as they were always visited.
    MakeRoom(cellStart, cells + 1);
    cellStart.assign(cells + 1, 0);
    MakeRoom(cellOf, items.size());
    cellOf.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int h = HashCell(items[i].x, items[i].z);
        cellOf[i] = h;
        ++cellStart[static_cast<std::size_t>(h) + 1];
    }
    for (std::size_t c = 0; c < cells; ++c) {
        cellStart[c + 1] += cellStart[c];
    }
    MakeRoom(entries, items.size());
    entries.resize(items.size());
    for (std::size_t i = items.size(); i-- > 0;) {
        const auto h = static_cast<std::size_t>(cellOf[i]);
        entries[static_cast<std::size_t>(cellStart[h])] = items[i];
        ++cellStart[h];
    }
    // Each start moved to its cell's end, the next cell's start: shift them back.
    for (std::size_t c = cells; c > 0; --c) {
        cellStart[c] = cellStart[c - 1];
    }
    cellStart[0] = 0;
}

int FlowSteering::HashCell(float x, float z) const {
    const int hx = std::clamp(static_cast<int>((x - hashX) / hashCell), 0, hashWidth - 1);
    const int hz = std::clamp(static_cast<int>((z - hashZ) / hashCell), 0, hashDepth - 1);
    return hz * hashWidth + hx;
}

// Toward the next cell's centre at the agent's speed, pushed apart from its neighbours, its
// velocity turned by at most its acceleration, and its move cut (per axis) where it would
// enter a cell off the walkable area.
void FlowSteering::Step(const NavMeshAgent& a, int slot, const FlowFieldGrid::Field* field,
                        dtCrowdAgent& ag, float dt) const {
    const Vec3 pos(ag.npos[0], ag.npos[1], ag.npos[2]);
    const int cell = grid.CellAt(pos.x, pos.z);
    Vec3 desired(0.0f);
    Vec3 overlap(0.0f);
    if (!a.isStopped && field != nullptr && grid.Walkable(cell)) {
        const int next = field->next[static_cast<std::size_t>(cell)];
        const Vec3 aim =
            next >= 0 ? grid.Center(next) : Vec3(ag.targetPos[0], pos.y, ag.targetPos[2]);
        Vec3 to(aim.x - pos.x, 0.0f, aim.z - pos.z);
        const float len = Magnitude(to);
        Vec3 heading(0.0f);
        if (len > 1e-4f) {
            heading = Vec3(to.x / len, 0.0f, to.z / len);
            desired = heading * a.speed;
        }
        // Apart from the nearest neighbours; round those that stand in the way (parked agents
        // do not step aside).
        Vec3 push(0.0f);
        int found = 0;
        const float reach = a.radius * 2.0f + kSeparationMargin;
        const int hx0 = HashCell(pos.x - reach, pos.z - reach);
        const int hx1 = HashCell(pos.x + reach, pos.z + reach);
        // The cells of one row are one run of entries, visited cell by cell. The near ones of
        // a stretch of the run are marked first, without a branch for each (which of them is
        // near is hard to guess), then taken in order.
        const int first = hx0 % hashWidth;
        const int last = hx1 % hashWidth;
        for (int hz = hx0 / hashWidth; hz <= hx1 / hashWidth && found < kNeighbours; ++hz) {
            const auto row = static_cast<std::size_t>(hz * hashWidth);
            const int end = cellStart[row + static_cast<std::size_t>(last) + 1];
            for (int begin = cellStart[row + static_cast<std::size_t>(first)];
                 begin < end && found < kNeighbours; begin += 32) {
                const int stretch = std::min(end - begin, 32);
                const Neighbour* run = &entries[static_cast<std::size_t>(begin)];
                std::uint32_t near = 0;
                for (int i = 0; i < stretch; ++i) {
                    const Neighbour& o = run[i];
                    const float range = a.radius + o.radius + kSeparationMargin;
                    const float d2 = SqrMagnitude(Vec3(pos.x - o.x, 0.0f, pos.z - o.z));
                    const bool in = static_cast<int>(o.slot != slot) &
                                    static_cast<int>(!(d2 >= range * range)) &
                                    static_cast<int>(!(std::abs(o.y - pos.y) > a.height));
                    near |= static_cast<std::uint32_t>(in) << i;
                }
                for (; near != 0 && found < kNeighbours; near &= near - 1) {
                    const Neighbour& o = run[__builtin_ctz(near)];
                    const Vec3 away(pos.x - o.x, 0.0f, pos.z - o.z);
                    const float range = a.radius + o.radius + kSeparationMargin;
                    const float d = std::sqrt(SqrMagnitude(away));
                    // (0 / d is 0: the height needs no division.)
                    const Vec3 dir = d > 1e-4f
                                         ? Vec3(away.x / d, 0.0f, away.z / d)
                                         : Vec3(static_cast<float>((slot % 7) - 3), 0.0f, 1.0f);
                    const float weight = 1.0f - d / range;
                    push += dir * weight;
                    if (const float ahead = -glm::dot(dir, heading);
                        ahead > 0.0f && o.parked != 0) {
                        const Vec3 side(-dir.z, 0.0f, dir.x);
                        push += (glm::dot(side, heading) >= 0.0f ? side : -side) *
                                (weight * (0.5f + ahead));
                    }
                    // Overlapping bodies part at once, half the overlap each.
                    const float touch = a.radius + o.radius;
                    if (d < touch) {
                        overlap += dir * (0.5f * (touch - d));
                    }
                    ++found;
                }
            }
        }
        desired += push * (2.0f * a.speed);
        const float ds = Magnitude(desired);
        if (ds > a.speed) {
            desired *= a.speed / ds;
        }
    }
    Vec3 vel(ag.vel[0], 0.0f, ag.vel[2]);
    Vec3 change = desired - vel;
    const float most = a.acceleration * dt;
    const float cl = Magnitude(change);
    if (cl > most) {
        change *= most / cl;
    }
    vel += change;
    // In steps of at most half a cell, so that a long frame cannot jump a cell.
    const float length = Magnitude(vel) * dt;
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (0.5f * grid.cellSize()))));
    const float sub = dt / static_cast<float>(steps);
    if (const float o = Magnitude(overlap); o > 0.5f * a.radius) {
        overlap *= 0.5f * a.radius / o;
    }
    Vec3 to = pos;
    if (const Vec3 parted = pos + overlap; grid.Walkable(grid.CellAt(parted.x, parted.z))) {
        to = parted;
    }
    for (int s = 0; s < steps; ++s) {
        const Vec3 from = to;
        to = from + vel * sub;
        if (grid.Walkable(grid.CellAt(to.x, to.z))) {
            continue;
        }
        if (grid.Walkable(grid.CellAt(to.x, from.z))) {
            to.z = from.z;
            vel.z = 0.0f;
        } else if (grid.Walkable(grid.CellAt(from.x, to.z))) {
            to.x = from.x;
            vel.x = 0.0f;
        } else {
            to = from;
            vel = Vec3(0.0f);
            break;
        }
    }
    const int at = grid.CellAt(to.x, to.z);
    to.y = grid.Walkable(at) ? grid.Center(at).y : pos.y;
    dtVcopy(ag.npos, &to.x);
    dtVcopy(ag.vel, &vel.x);
    dtVcopy(ag.nvel, &vel.x);
    dtVcopy(ag.dvel, &desired.x);
}

float FlowSteering::RemainingDistance(int goal, const dtCrowdAgent& ag) {
    // Its distance from the agent's cell along the field, then on to the destination.
    int none = 0;
    const FlowFieldGrid::Field* field = grid.FieldTo(goal, update, none);
    const int cell = grid.CellAt(ag.npos[0], ag.npos[2]);
    if (field == nullptr || !grid.Walkable(cell)) {
        return -1.0f;
    }
    const Vec3 at = grid.Center(goal);
    return field->distance[static_cast<std::size_t>(cell)] * grid.cellSize() +
           std::hypot(ag.targetPos[0] - at.x, ag.targetPos[2] - at.z);
}

void FlowSteering::PrefetchCell(const FlowFieldGrid::Field& field, const dtCrowdAgent& ag) const {
    const int cell = grid.CellAt(ag.npos[0], ag.npos[2]);
    if (cell >= 0) {
        __builtin_prefetch(&field.next[static_cast<std::size_t>(cell)]);
        grid.PrefetchCell(cell);
    }
}

}  // namespace engine
