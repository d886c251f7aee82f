#pragma once
// Steering on the shared flow fields: which agents walk on a field instead of with the crowd
// (far from a destination the field reaches), and their step each update, toward the field's
// next cell and apart from their neighbours, never into a cell off the walkable area.
// NavigationWorld owns one and moves the crowd's agents it lets walk here.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/navigation/FlowFieldGrid.h"

struct dtCrowdAgent;

namespace engine {

class NavMeshAgent;

class FlowSteering {
  public:
    // An agent as its neighbours see it: position (x, z, then height y) in metres, radius in
    // metres, crowd slot, and 1 when it stands parked (it does not step aside).
    struct Neighbour {
        float x = 0.0f;
        float z = 0.0f;
        float y = 0.0f;
        float radius = 0.0f;
        int slot = -1;
        int parked = 0;
    };

    // The grid over the mesh (cells of half a metre, larger on big meshes); an empty grid
    // (floors above one another) lets no agent on a field.
    void Build(const dtNavMesh& mesh, const dtNavMeshQuery& query);
    void Clear();
    bool Empty() const { return grid.Empty(); }

    // Starts update number `update` (counted from 1): a fresh budget of searches.
    void BeginUpdate(std::uint64_t update);

    // The field an agent standing at `ag`'s position walks on toward `ag`'s destination, or
    // nullptr when it goes with the crowd: near the destination (within a few metres, or
    // its stopping distance plus one; `onField` agents leave it only nearer than those that
    // join), off the grid, on another floor than its cell, or where the field cannot lead.
    // `goal` is set to the destination's cell.
    const FlowFieldGrid::Field* Choose(const dtCrowdAgent& ag, float stoppingDistance, bool onField,
                                       int& goal);

    // The separation hash over every agent of the crowd, rebuilt each update before the
    // steps: cleared for up to `capacity` agents, filled by slot, then sorted.
    void ClearNeighbours(std::size_t capacity);
    // Room for the hash of `agents` agents at once and its most cells, made now.
    void ReserveNeighbours(std::size_t agents);
    void AddNeighbour(const Neighbour& n) { items.push_back(n); }
    void SortNeighbours();

    // One step of `dt` seconds for the agent in crowd slot `slot` on `field` (nullptr: it
    // brakes): its crowd agent's position and velocities are written.
    void Step(const NavMeshAgent& a, int slot, const FlowFieldGrid::Field* field, dtCrowdAgent& ag,
              float dt) const;

    // Metres left from `ag`'s position to its destination along the field toward `goal`
    // (infinite where the field cannot lead); negative off the grid or without the field.
    float RemainingDistance(int goal, const dtCrowdAgent& ag);

    // A cache hint for the field's and the grid's entries of the cell at `ag`'s position.
    void PrefetchCell(const FlowFieldGrid::Field& field, const dtCrowdAgent& ag) const;

    int searches() const { return grid.searches(); }

  private:
    int GoalCell(float x, float z);
    const FlowFieldGrid::Field* FieldFor(int goal);
    int HashCell(float x, float z) const;

    FlowFieldGrid grid;
    std::uint64_t update = 0;
    int searchesLeft = 0;
    // The goal cell last found for a destination (a horde shares one): its x and z (NaN for
    // none yet), the cell.
    float goalForX = std::numeric_limits<float>::quiet_NaN();
    float goalForZ = std::numeric_limits<float>::quiet_NaN();
    int goalCell = -1;
    // The field last looked up this update (a horde asks for the same one agent after agent):
    // its goal, the update, the field or nullptr. One lookup per goal and update gives the
    // same as asking again: a field found is not replaced within its update.
    int fieldGoal = -1;
    std::uint64_t fieldUpdate = 0;
    const FlowFieldGrid::Field* fieldFound = nullptr;
    // The separation hash: the agents' copies sorted by cell (a row of cells is one run of
    // entries), highest slot first in each cell; cells of hashCell metres (at least 1).
    int hashWidth = 0;
    int hashDepth = 0;
    float hashX = 0.0f;
    float hashZ = 0.0f;
    float hashCell = 1.0f;
    std::vector<Neighbour> items;  // by slot, the attached agents only
    std::vector<int> cellOf;       // each item's cell
    std::vector<Neighbour> entries;
    std::vector<int> cellStart;  // per cell, its first entry; one more at the end
};

}  // namespace engine
