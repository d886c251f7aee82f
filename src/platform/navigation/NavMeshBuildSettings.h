#pragma once
// How a navigation mesh is voxelised: the agent it is built for and the voxel size. The
// limits keep every size below a few hundred voxels once converted to cells; the builder
// raises a cellSize too fine for the geometry's extent (see NavMeshBuilder).

#include "platform/core/Reflection.h"

namespace engine {

struct NavMeshBuildSettings {
    static constexpr double kMaxAgentRadius = 50.0;
    static constexpr double kMaxAgentHeight = 100.0;
    static constexpr double kMaxCellSize = 10.0;

    void Reflect(FieldVisitor& v) {
        v("agentRadius", agentRadius, {.min = 0, .max = kMaxAgentRadius});
        v("agentHeight", agentHeight, {.min = 0.01, .max = kMaxAgentHeight});
        v("agentMaxClimb", agentMaxClimb, {.min = 0, .max = kMaxAgentHeight});
        v("agentMaxSlope", agentMaxSlope, {.min = 0, .max = 89});
        v("cellSize", cellSize, {.min = 0.01, .max = kMaxCellSize});
        v("cellHeight", cellHeight, {.min = 0.01, .max = kMaxCellSize});
    }

    float agentRadius = 0.5f;     // metres [Limit: 0 <= agentRadius <= 50]
    float agentHeight = 2.0f;     // metres [Limit: 0.01 <= agentHeight <= 100]
    float agentMaxClimb = 0.4f;   // metres [Limit: 0 <= agentMaxClimb <= 100]
    float agentMaxSlope = 45.0f;  // degrees [Limit: 0 <= agentMaxSlope <= 89]
    // Metres [Limit: 0.01 <= cellSize <= 10]; raised at build time while the grid over the
    // geometry would exceed NavMeshBuilder's limits or the radius would exceed 120 cells.
    float cellSize = 0.25f;
    float cellHeight = 0.1f;  // metres [Limit: 0.01 <= cellHeight <= 10]
};

}  // namespace engine
