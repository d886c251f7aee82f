/*
 * Runs Recast's stages in a fixed order, each reading the one before: height field, compact field,
 * regions, contours, polygons and optional detail mesh, which Detour then packs into one tile.
 * Input is checked and a cell size settled first, because the later steps index and allocate
 * without checking again. Intermediates sit in unique_ptrs, so an early return frees them; the
 * finished mesh is what the caller receives and owns. No state survives between calls.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <sstream>

// The settings' limits are read from their reflected fields.
#include "platform/core/GameObject.h"

namespace engine {
namespace {

// Recast's objects come from its own allocation functions, so unique_ptr must release them through
// the matching rcFree call, not delete.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Whether a grid of `cs` cells over the triangles stays within the builder's limits: the
// columns of the whole extent, and the spans the triangles can rasterise into (one per
// column of each triangle's bounds, an upper bound on what the height field holds).
bool GridFits(const std::vector<Vec3>& vertices, const std::vector<int>& indices, Vec3 lo, Vec3 hi,
              double cs) {
    // Rounds as rcCalcGridSize does, so the grid checked here is the one built later: 10.1 m at
    // 0.25 m gives floor(40.9) = 40 columns. Doubles let a huge extent be compared instead of
    // overflowing an int.
    const double w = std::floor((hi.x - lo.x) / cs + 0.5);
    const double h = std::floor((hi.z - lo.z) / cs + 0.5);
    if (w > NavMeshBuilder::kMaxSide || h > NavMeshBuilder::kMaxSide ||
        w * h > static_cast<double>(NavMeshBuilder::kMaxColumns)) {
        return false;
    }
    std::int64_t spans = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3& a = vertices[static_cast<std::size_t>(indices[i])];
        const Vec3& b = vertices[static_cast<std::size_t>(indices[i + 1])];
        const Vec3& c = vertices[static_cast<std::size_t>(indices[i + 2])];
        // Counts the cells the triangle's bounds touch along one axis, both ends included, so a
        // flat or degenerate triangle still counts 1. From 0.1 to 0.9 m at 0.25 m: floor(3.6) -
        // floor(0.4) + 1 = 4.
        const auto cells = [&](float Vec3::*axis, float origin) {
            const double a0 = std::min({a.*axis, b.*axis, c.*axis}) - origin;
            const double a1 = std::max({a.*axis, b.*axis, c.*axis}) - origin;
            return static_cast<std::int64_t>(std::floor(a1 / cs) - std::floor(a0 / cs)) + 1;
        };
        spans += cells(&Vec3::x, lo.x) * cells(&Vec3::z, lo.z);
        if (spans > NavMeshBuilder::kMaxSpans) {
            return false;
        }
    }
    return true;
}

// The cells the detail mesh reads: for every polygon, Recast gathers the heights of all the
// cells of its bounds. A wide open ground makes that huge (long fan polygons across the
// whole region, each reading nearly the whole grid).
double DetailCells(const rcPolyMesh& pmesh) {
    double cells = 0.0;
    for (int i = 0; i < pmesh.npolys; ++i) {
        // Each polygon takes 2 * nvp entries, vertex indices first and neighbour data second.
        // Unused vertex places hold RC_MESH_NULL_IDX, which ends the loop below.
        const unsigned short* poly = &pmesh.polys[i * pmesh.nvp * 2];
        int x0 = 0xffff, x1 = 0, z0 = 0xffff, z1 = 0;
        for (int j = 0; j < pmesh.nvp && poly[j] != RC_MESH_NULL_IDX; ++j) {
            const unsigned short* v = &pmesh.verts[poly[j] * 3];
            x0 = std::min<int>(x0, v[0]);
            x1 = std::max<int>(x1, v[0]);
            z0 = std::min<int>(z0, v[2]);
            z1 = std::max<int>(z1, v[2]);
        }
        // Vertices are in cells and both ends count: x 10 to 19 and z 5 to 9 make 10 * 5 = 50.
        // Overlapping bounds are added once per polygon, since each polygon reads its own.
        cells += static_cast<double>(x1 - x0 + 1) * (z1 - z0 + 1);
    }
    return cells;
}

// Gives 0 for an empty set, so a scene without contours does not trigger Build's second contour
// pass.
int LongestContour(const rcContourSet& contours) {
    int longest = 0;
    for (int i = 0; i < contours.nconts; ++i) {
        longest = std::max(longest, contours.conts[i].nverts);
    }
    return longest;
}

// Build's contract, checked before Recast sees anything: every setting within the limits
// its fields declare (a radius of 1e5 m would erode past what Recast's cells can hold), every
// vertex a finite point and every index one of the vertices. False with `error` set.
bool CheckInput(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                const NavMeshBuildSettings& s, std::string& error) {
    // Reflect is not const, so it visits a copy; the copy has to outlive the loop that reads its
    // fields through the slots.
    NavMeshBuildSettings copy = s;
    FieldCollector fields;
    copy.Reflect(fields);
    // Every slot is read as a float, so a setting of another type needs its own case here.
    for (const FieldSlot& slot : fields.slots) {
        // Compared as floats: a file's 0.01 is stored as the float nearest it, below 0.01.
        const float v = *static_cast<const float*>(slot.field);
        // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
        // refused too.
        if (!(v >= static_cast<float>(slot.attrs.min) && v <= static_cast<float>(slot.attrs.max))) {
            std::ostringstream text;
            text << slot.name << " " << v << " is outside [" << slot.attrs.min << ", "
                 << slot.attrs.max << "]";
            error = text.str();
            return false;
        }
    }
    // Build narrows both counts to int for Recast, so they must fit before that.
    if (vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        indices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        error = "more vertices or indices than an int counts";
        return false;
    }
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vec3& p = vertices[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            error = "vertex " + std::to_string(i) + " is not a finite point";
            return false;
        }
    }
    for (const int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            error = "index " + std::to_string(index) + " names no vertex (there are " +
                    std::to_string(vertices.size()) + ")";
            return false;
        }
    }
    return true;
}

}  // namespace

// Starts from the largest of several lower bounds and grows by 5% until GridFits agrees, so the
// result can lie about 5% above the smallest size that fits. Indices are used unchecked: they must
// name vertices, as CheckInput has established when Build calls.
float NavMeshBuilder::BoundedCellSize(const std::vector<Vec3>& vertices,
                                      const std::vector<int>& indices,
                                      const NavMeshBuildSettings& s) {
    Vec3 lo(0.0f);
    Vec3 hi(0.0f);
    if (!vertices.empty()) {
        // Reads the vertices as packed float triples starting at the first one, hence the guard
        // against an empty list.
        rcCalcBounds(&vertices[0].x, static_cast<int>(vertices.size()), &lo.x, &hi.x);
    }
    // Subtracted as doubles because two finite floats can lie further apart than a float holds,
    // such as -3e38 and 3e38.
    const double ex = static_cast<double>(hi.x) - lo.x;
    const double ez = static_cast<double>(hi.z) - lo.z;
    if (!std::isfinite(ex) || !std::isfinite(ez)) {
        return 0.0f;
    }
    // A first guess from the extent alone, then up in small steps while the spans overflow.
    double cs = std::max({static_cast<double>(s.cellSize),
                          static_cast<double>(s.agentRadius / kMaxRadiusCells),
                          std::sqrt(ex * ez / static_cast<double>(kMaxColumns)),
                          ex / static_cast<double>(kMaxSide), ez / static_cast<double>(kMaxSide)});
    // For 1000 m x 1000 m at a 0.25 m setting the guess is sqrt(1e6 / 2097152), about 0.69 m. 400
    // steps raise it up to some 3e8 times; beyond kMaxSpans triangles no size helps, as each
    // counts at least one span.
    for (int step = 0; step < 400; ++step) {
        if (GridFits(vertices, indices, lo, hi, cs)) {
            return static_cast<float>(cs);
        }
        cs *= 1.05;
    }
    return 0.0f;
}

// On failure `result` may be partly filled, but polygonCount stays 0. `error` is not cleared on
// success, so the returned pointer is what tells the outcome.
dtNavMesh* NavMeshBuilder::Build(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                                 const NavMeshBuildSettings& s, std::string& error,
                                 Result& result) {
    result = {};
    if (!CheckInput(vertices, indices, s, error)) {
        return nullptr;
    }
    const int nv = static_cast<int>(vertices.size());
    // One or two leftover indices are dropped here, and GridFits skips them as well.
    const int nt = static_cast<int>(indices.size() / 3);
    if (nv == 0 || nt == 0) {
        error = "no walkable geometry";
        return nullptr;
    }
    const float* verts = &vertices[0].x;
    rcContext ctx(false);

    rcConfig cfg{};
    cfg.cs = BoundedCellSize(vertices, indices, s);
    if (!(cfg.cs > 0.0f)) {
        error = "the geometry cannot fit a voxel grid of " + std::to_string(kMaxSpans) +
                " spans at any cell size";
        return nullptr;
    }
    result.cellSize = cfg.cs;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so the voxel agent is never smaller or
    // more agile than the real one. The defaults give 20 cells high, 4 of climb and a radius of 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // In cells: 48 at 0.25 m. A cell size raised above 12 m gives 0, which Recast takes as no
    // splitting.
    cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Areas are in cells, so their real size grows with the cell: 64 cells are 4 m² at 0.25 m but
    // 16 m² at 0.5 m.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    // Detour's own maximum (DT_VERTS_PER_POLYGON); dtCreateNavMeshData refuses more.
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch)) {
        error = "could not allocate the height field";
        return nullptr;
    }
    // Zero is Recast's null area. Marking changes only triangles within the slope limit; the steep
    // ones are still rasterised and so block the way as solid.
    std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, indices.data(), nt,
                            areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, indices.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb)) {
        error = "could not rasterise the geometry";
        return nullptr;
    }
    // This filter makes low steps walkable again, so it runs first: run later, it could bring back
    // spans that the ledge and headroom filters had rejected.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
        error = "could not build the compact height field";
        return nullptr;
    }
    // The compact field holds its own copy of what it needs, so the height field's memory is
    // released before the next stages allocate theirs.
    solid.reset();
    // Erosion comes before the distance field so that regions grow only over the shrunken area,
    // and rcBuildRegions needs those distances. The 0 is the border size: a single tile has no
    // neighbours to overlap.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build regions";
        return nullptr;
    }
    std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        error = "could not build contours";
        return nullptr;
    }
    // Triangulating a contour costs the cube of its vertices: the long edges of a huge open
    // region are left whole rather than cut every 12 m.
    if (LongestContour(*contours) > kMaxContourVertices) {
        // The compact field is unchanged by the first pass, so contours can be traced again from
        // it; a maximum edge length of 0 turns splitting off.
        contours.reset(rcAllocContourSet());
        if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, 0, *contours)) {
            error = "could not build contours";
            return nullptr;
        }
        result.edgesSplit = false;
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) {
        error = "could not build polygons";
        return nullptr;
    }
    // Past the budget, Detour triangulates the polygons themselves for their heights.
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh;
    result.detailMesh = DetailCells(*pmesh) <= kMaxDetailCells;
    if (result.detailMesh) {
        dmesh.reset(rcAllocPolyMeshDetail());
        if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                             cfg.detailSampleMaxError, *dmesh)) {
            error = "could not build the detail mesh";
            return nullptr;
        }
    }
    if (pmesh->npolys == 0) {
        error = "no walkable area";
        return nullptr;
    }
    // Recast leaves the flags at zero, and Detour's query filter passes only polygons sharing a
    // flag with its include mask, so without this no query would find any.
    for (int i = 0; i < pmesh->npolys; ++i) {
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    if (dmesh) {
        params.detailMeshes = dmesh->meshes;
        params.detailVerts = dmesh->verts;
        params.detailVertsCount = dmesh->nverts;
        params.detailTris = dmesh->tris;
        params.detailTriCount = dmesh->ntris;
    }
    // These three are in metres, unlike their namesakes in cfg, which count cells.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // Lets nearest-polygon searches descend a tree of bounds instead of testing every polygon in
    // the tile.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "could not create the navigation data (too many vertices?)";
        return nullptr;
    }
    dtNavMesh* mesh = dtAllocNavMesh();
    // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds. After a failure it does not,
    // so both are freed by hand; either call accepts null.
    if (mesh == nullptr || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        dtFreeNavMesh(mesh);
        error = "could not initialise the navigation mesh";
        return nullptr;
    }
    result.polygonCount = pmesh->npolys;
    return mesh;
}

}  // namespace engine
