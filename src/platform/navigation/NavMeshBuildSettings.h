#pragma once
// How a navigation mesh is voxelised: the agent it is built for and the voxel size.

#include "platform/core/Reflection.h"

namespace engine {

struct NavMeshBuildSettings {
    void Reflect(FieldVisitor& v) {
        v("agentRadius", agentRadius, {.min = 0});
        v("agentHeight", agentHeight, {.min = 0.01});
        v("agentMaxClimb", agentMaxClimb, {.min = 0});
        v("agentMaxSlope", agentMaxSlope, {.min = 0, .max = 89});
        v("cellSize", cellSize, {.min = 0.01});
        v("cellHeight", cellHeight, {.min = 0.01});
    }

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
};

}  // namespace engine
