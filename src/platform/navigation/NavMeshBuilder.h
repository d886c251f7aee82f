#pragma once
// Builds a single-tile Detour navigation mesh from world-space triangles with Recast:
// walkable surfaces within the slope limit, eroded by the agent radius, with everything
// solid above them (obstacles) cut out.

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshBuildSettings.h"

class dtNavMesh;

namespace engine {

class NavMeshBuilder {
  public:
    // The new mesh (free with dtFreeNavMesh), or nullptr with `error` set.
    static dtNavMesh* Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                            const NavMeshBuildSettings& settings, std::string& error,
                            int& polygonCount);
};

}  // namespace engine
