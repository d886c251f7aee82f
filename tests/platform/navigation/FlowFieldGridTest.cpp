// The flow-field grid on a mesh of its own: which cells are walkable, the distance field
// around a gap to a goal (following `next` walks there without leaving the floor or cutting
// a corner), what no field reaches, the cache's search budget, and a mesh with two floors
// refused.

#include "platform/navigation/FlowFieldGrid.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/navigation/NavMeshBuilder.h"

namespace nftest {
namespace {

using engine::FlowFieldGrid;
using engine::Vec3;

struct Rect {
    float x0, z0, x1, z1, y;
};

// A flat floor of rectangles, built into a Detour mesh and rasterised into a grid.
class FlowFieldGridTest : public ::testing::Test {
  protected:
    bool Build(const std::vector<Rect>& floor) {
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        for (const Rect& r : floor) {
            const int base = static_cast<int>(vertices.size());
            vertices.insert(
                vertices.end(),
                {{r.x0, r.y, r.z0}, {r.x0, r.y, r.z1}, {r.x1, r.y, r.z0}, {r.x1, r.y, r.z1}});
            // Wound so the faces point up.
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
        std::string error;
        engine::NavMeshBuilder::Result result;
        mesh = engine::NavMeshBuilder::Build(vertices, indices, {}, error, result);
        EXPECT_NE(mesh, nullptr) << error;
        if (mesh == nullptr) {
            return false;
        }
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        return grid.Build(*mesh, *query, 0.5f, 65536);
    }
    void TearDown() override {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    FlowFieldGrid grid;
};

// A U around a 12 m wide gap, and an island of its own beside it.
const std::vector<Rect> kU = {
    {0, 0, 4, 20, 0},    // left arm
    {4, 0, 16, 4, 0},    // bottom
    {16, 0, 20, 20, 0},  // right arm
    {30, 0, 34, 4, 0},   // island
};

TEST_F(FlowFieldGridTest, TheFieldLeadsAroundTheGapToTheGoalAndNeverReachesTheIsland) {
    ASSERT_TRUE(Build(kU));
    EXPECT_FLOAT_EQ(grid.cellSize(), 0.5f);
    const int goal = grid.CellAt(2, 18);
    const int start = grid.CellAt(18, 18);
    const int island = grid.CellAt(32, 2);
    ASSERT_TRUE(grid.Walkable(goal));
    ASSERT_TRUE(grid.Walkable(start));
    ASSERT_TRUE(grid.Walkable(island));
    EXPECT_FALSE(grid.Walkable(grid.CellAt(10, 12))) << "the gap";
    EXPECT_EQ(grid.CellAt(-1, 5), -1) << "outside the grid";
    EXPECT_NEAR(grid.Center(goal).y, 0.0f, 0.2f);

    int searchesLeft = 1;
    const FlowFieldGrid::Field* field = grid.FieldTo(goal, 1, searchesLeft);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(searchesLeft, 0);
    EXPECT_EQ(field->next[static_cast<std::size_t>(goal)], FlowFieldGrid::kAtGoal);
    EXPECT_EQ(field->distance[static_cast<std::size_t>(goal)], 0.0f);
    // 16 m apart in a line, about 42 m (84 cells) down the arm, across and up the other.
    const float around = field->distance[static_cast<std::size_t>(start)];
    EXPECT_GT(around, 75.0f);
    EXPECT_LT(around, 100.0f);
    EXPECT_EQ(field->next[static_cast<std::size_t>(island)], FlowFieldGrid::kUnreachable);
    EXPECT_TRUE(std::isinf(field->distance[static_cast<std::size_t>(island)]));

    // Each step is a walkable neighbour nearer the goal, and the walk ends there.
    int cell = start;
    int steps = 0;
    while (field->next[static_cast<std::size_t>(cell)] >= 0 && steps < 1000) {
        const int next = field->next[static_cast<std::size_t>(cell)];
        ASSERT_TRUE(grid.Walkable(next)) << "step " << steps;
        ASSERT_LT(field->distance[static_cast<std::size_t>(next)],
                  field->distance[static_cast<std::size_t>(cell)]);
        const Vec3 a = grid.Center(cell);
        const Vec3 b = grid.Center(next);
        ASSERT_LE(std::abs(a.x - b.x), 0.5f + 1e-4f);
        ASSERT_LE(std::abs(a.z - b.z), 0.5f + 1e-4f);
        // A diagonal step cuts no corner: both cells beside it are floor.
        ASSERT_TRUE(grid.Walkable(grid.CellAt(b.x, a.z)) && grid.Walkable(grid.CellAt(a.x, b.z)))
            << "step " << steps;
        cell = next;
        ++steps;
    }
    EXPECT_EQ(cell, goal);
}

TEST_F(FlowFieldGridTest, FieldsAreCachedByGoalAndSearchedOnlyWithinTheFramesBudget) {
    ASSERT_TRUE(Build(kU));
    const int goal = grid.CellAt(2, 18);
    const int other = grid.CellAt(18, 2);
    int searchesLeft = 1;
    const FlowFieldGrid::Field* first = grid.FieldTo(goal, 1, searchesLeft);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(grid.FieldTo(goal, 1, searchesLeft), first) << "cached: no search needed";
    EXPECT_EQ(grid.FieldTo(other, 1, searchesLeft), nullptr) << "no search left this frame";
    EXPECT_EQ(grid.searches(), 1);
    searchesLeft = 1;
    EXPECT_NE(grid.FieldTo(other, 2, searchesLeft), nullptr);
    EXPECT_EQ(grid.searches(), 2);
    EXPECT_EQ(grid.FieldTo(grid.CellAt(10, 12), 2, searchesLeft), nullptr)
        << "a goal off the floor has no field";

    // A goal just off the floor finds the nearest walkable cell within its rings.
    const int offFloor = grid.CellAt(4.25f, 12);
    ASSERT_FALSE(grid.Walkable(offFloor));
    const int near = grid.NearestWalkable(offFloor, 4);
    ASSERT_TRUE(grid.Walkable(near));
    EXPECT_LT(grid.Center(near).x, 4.0f);
    EXPECT_EQ(grid.NearestWalkable(grid.CellAt(10, 12), 2), -1) << "the gap's middle";
}

TEST_F(FlowFieldGridTest, AMeshWithOneFloorAboveAnotherGivesNoGrid) {
    EXPECT_FALSE(Build({{0, 0, 10, 10, 0}, {2, 2, 8, 8, 3}}));
    EXPECT_TRUE(grid.Empty());
}

}  // namespace
}  // namespace nftest
