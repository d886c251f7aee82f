#pragma once
// Builds a single-tile Detour navigation mesh from world-space triangles with Recast:
// walkable surfaces within the slope limit, eroded by the agent radius, with everything
// solid above them (obstacles) cut out. The voxel grid is bounded whatever the geometry:
// at most kMaxColumns columns (kMaxSide along x or z) and kMaxSpans voxel spans, counted
// over each triangle's footprint before anything is allocated; a cell size too fine for
// that is raised until the grid fits, so no build takes more than about a second or a few
// hundred MB. The detail mesh (heights inside the polygons) reads every cell of each
// polygon's bounds; past kMaxDetailCells of them it is left out and the polygons give the
// heights. A region outline of more than kMaxContourVertices (triangulation costs their
// cube) keeps its long edges whole instead of cutting them every 12 m.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshBuildSettings.h"

class dtNavMesh;

namespace engine {

class NavMeshBuilder {
  public:
    static constexpr std::int64_t kMaxColumns = std::int64_t{1} << 21;  // 1448 x 1448
    static constexpr std::int64_t kMaxSide = 16384;
    static constexpr std::int64_t kMaxSpans = std::int64_t{1} << 23;
    static constexpr double kMaxDetailCells = 8000000.0;
    static constexpr int kMaxContourVertices = 512;
    // Recast's erosion handles radii up to 127 cells; kept below with some margin.
    static constexpr float kMaxRadiusCells = 120.0f;

    struct Result {
        int polygonCount = 0;
        float cellSize = 0.0f;    // the cell size used, above the settings' when raised
        bool detailMesh = false;  // false when left out for its cost
        bool edgesSplit = true;   // false when long outline edges were kept whole
    };

    // The new mesh (free with dtFreeNavMesh), or nullptr with `error` set. Refused before any
    // work: a setting outside the limits NavMeshBuildSettings declares (or not a number), a
    // vertex that is not a finite point, an index that names no vertex.
    static dtNavMesh* Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                            const NavMeshBuildSettings& settings, std::string& error,
                            Result& result);
    // The smallest cell size from `settings.cellSize` up that keeps the grid over the
    // triangles within the limits; 0 when none does (more triangles than kMaxSpans).
    static float BoundedCellSize(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                 const NavMeshBuildSettings& settings);
};

}  // namespace engine
