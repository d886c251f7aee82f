// The navigation mesh builder's own contract: settings outside their limits and triangles
// naming no vertex are refused with a reason before Recast sees them.

#include <gtest/gtest.h>

#include <recastnavigation/DetourNavMesh.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"

namespace nftest {
namespace {

using engine::NavMeshBuilder;
using engine::NavMeshBuildSettings;
using engine::Vec3;

// A flat 20 m square at y = 0.
const std::vector<Vec3> kFloor = {{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}};
// Both triangles are wound so that their normals point up: for 0, 2, 1 the cross product of (20,
// 0, 20) and (20, 0, 0) is (0, 400, 0). Recast's slope test counts only upward faces as walkable,
// so the order 0, 1, 2 would turn the floor into a ceiling.
const std::vector<int> kFloorTriangles = {0, 2, 1, 0, 3, 2};

TEST(NavMeshBuilderTest, RefusesSettingsOutsideTheirLimitsAndTrianglesNamingNoVertex) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        NavMeshBuildSettings settings;
        std::vector<Vec3> vertices = kFloor;
        std::vector<int> indices = kFloorTriangles;
        const char* reason;  // nullptr: builds
    };
    // Starts from the default settings each time, so a refusal can only come from what the case
    // itself changed.
    const auto with = [](auto change) {
        NavMeshBuildSettings s;
        change(s);
        return s;
    };
    // Two kinds of failure are told apart here. A radius of 50 is within the limits, but no point
    // of the floor is more than 10 from an edge, so nothing is left to walk on; 1e5 is refused by
    // field name instead. Index 4 is the first one past the four vertices, 0 to 3.
    const Case cases[] = {
        {"the defaults", {}, kFloor, kFloorTriangles, nullptr},
        {"the finest cells", with([](auto& s) { s.cellSize = s.cellHeight = 0.01f; }), kFloor,
         kFloorTriangles, nullptr},
        {"the largest radius", with([](auto& s) { s.agentRadius = 50.0f; }), kFloor,
         kFloorTriangles, "no walkable area"},
        {"a radius of 1e5", with([](auto& s) { s.agentRadius = 1e5f; }), kFloor, kFloorTriangles,
         "agentRadius"},
        {"a huge radius", with([](auto& s) { s.agentRadius = 1e30f; }), kFloor, kFloorTriangles,
         "agentRadius"},
        {"a negative radius", with([](auto& s) { s.agentRadius = -1.0f; }), kFloor, kFloorTriangles,
         "agentRadius"},
        {"no number", with([&](auto& s) { s.agentHeight = nan; }), kFloor, kFloorTriangles,
         "agentHeight"},
        {"a zero cell", with([](auto& s) { s.cellSize = 0.0f; }), kFloor, kFloorTriangles,
         "cellSize"},
        {"a zero cell height", with([](auto& s) { s.cellHeight = 0.0f; }), kFloor, kFloorTriangles,
         "cellHeight"},
        {"a wall for a slope", with([](auto& s) { s.agentMaxSlope = 90.0f; }), kFloor,
         kFloorTriangles, "agentMaxSlope"},
        {"an infinite climb",
         with([](auto& s) { s.agentMaxClimb = std::numeric_limits<float>::infinity(); }), kFloor,
         kFloorTriangles, "agentMaxClimb"},
        {"an index past the vertices", {}, kFloor, {0, 2, 4}, "index 4"},
        {"a negative index", {}, kFloor, {0, -1, 2}, "index -1"},
        {"a vertex at no number", {}, {{0, 0, 0}, {nan, 0, 0}, {0, 0, 1}}, {0, 1, 2}, "vertex 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message left by an earlier refusal cannot satisfy a later
        // search.
        std::string error;
        NavMeshBuilder::Result result;
        dtNavMesh* mesh = NavMeshBuilder::Build(c.vertices, c.indices, c.settings, error, result);
        // This branch also keeps a null reason away from find, which needs a real string.
        if (c.reason == nullptr) {
            EXPECT_NE(mesh, nullptr) << error;
            EXPECT_GT(result.polygonCount, 0);
        } else {
            EXPECT_EQ(mesh, nullptr);
            // Only a part of the message is compared, enough to show which check refused; its
            // remaining wording may change.
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
        // The caller owns the mesh. Detour accepts null here, so refused cases need no branch, and
        // the EXPECT checks above let a failing case still reach this call.
        dtFreeNavMesh(mesh);
    }
}

}  // namespace
}  // namespace nftest
