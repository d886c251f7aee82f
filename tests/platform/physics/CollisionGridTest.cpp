// The grid behind rays and character moves: queries by box and by layer find exactly the
// items a brute-force scan finds, while items move, change layer, leave, and sit far
// outside the block of cells the grid keeps dense; huge items kept out of the cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/physics/CollisionGrid.h"

namespace nftest {
namespace {

using engine::CollisionGrid;
using engine::GridItem;
using engine::GridShape;
using engine::Vec3;

// The bounds are derived from the shape, so they are computed last, once centre and radius are
// set. Anything that changes the shape later has to compute them again.
GridItem Sphere(Vec3 at, float radius, int layer) {
    GridItem g;
    g.kind = GridShape::Sphere;
    g.a = at;
    g.radius = radius;
    g.layer = layer;
    CollisionGrid::ComputeBounds(g);
    return g;
}

// Boxes that merely touch count as overlapping. The grid must use the same inclusive rule, or the
// exact comparison below would fail at the borders.
bool Overlaps(const GridItem& g, Vec3 min, Vec3 max) {
    return g.boundsMin.x <= max.x && g.boundsMax.x >= min.x && g.boundsMin.y <= max.y &&
           g.boundsMax.y >= min.y && g.boundsMin.z <= max.z && g.boundsMax.z >= min.z;
}

// The three vectors run in parallel: ids[i] is the grid's handle for truth[i], and live[i] tells
// whether it is still in the grid. Handles are not assumed to equal the index.
TEST(CollisionGridTest, QueriesMatchABruteForceScanThroughMovesLayersAndRemovals) {
    CollisionGrid grid;
    // A fixed seed makes each run repeat the same sequence, so a failing round and query can be
    // found again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> near(-30.0f, 30.0f);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<int> ids;
    std::vector<GridItem> truth;
    std::vector<bool> live;
    auto place = [&] {
        // Mostly in the arena, a few far away (kept outside the dense block of cells).
        const bool far = unit(rng) < 0.1f;
        const Vec3 at = far ? Vec3(5000.0f * (unit(rng) - 0.5f), 0.0f, -4000.0f - near(rng))
                            : Vec3(near(rng), 2.0f * unit(rng), near(rng));
        return Sphere(at, 0.1f + 2.0f * unit(rng), static_cast<int>(rng() % 4));
    };
    for (int i = 0; i < 400; ++i) {
        truth.push_back(place());
        ids.push_back(grid.Add(truth.back()));
        live.push_back(true);
    }
    for (int round = 0; round < 30; ++round) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (!live[i]) {
                continue;
            }
            const float roll = unit(rng);
            // One roll picks the change: below 0.05 the item moves and draws a new layer, up to
            // 0.3 it just moves, up to 0.33 it leaves, and otherwise it stays as it is. A move
            // shifts it by at most 3 units in x and z, so many items remain in or near their old
            // cells.
            if (roll < 0.3f) {
                GridItem moved = truth[i];
                moved.a += Vec3(near(rng), 0.0f, near(rng)) * 0.1f;
                if (roll < 0.05f) {
                    moved.layer = static_cast<int>(rng() % 4);
                }
                // Without this the grid and the brute-force scan would both go on using the box of
                // the old place.
                CollisionGrid::ComputeBounds(moved);
                truth[i] = moved;
                grid.Update(ids[i], moved);
            } else if (roll < 0.33f) {
                grid.Remove(ids[i]);
                live[i] = false;
            }
        }
        for (int q = 0; q < 20; ++q) {
            // Every fifth query is centred on an item, removed ones included, because random
            // centres in the arena would not reach the far items.
            const Vec3 c =
                q % 5 == 0 ? truth[rng() % truth.size()].a : Vec3(near(rng), 1, near(rng));
            const Vec3 half(4.0f * unit(rng), 1.0f, 4.0f * unit(rng));
            // Gives a mask from 1 to 15: a non-empty choice of the four layers.
            const std::uint32_t layers = 1u + rng() % 15u;
            std::vector<int> found;
            grid.Query(c - half, c + half, layers,
                       [&](int id, const GridItem&) { found.push_back(id); });
            std::vector<int> expected;
            for (std::size_t i = 0; i < ids.size(); ++i) {
                if (live[i] && (layers & (1u << truth[i].layer)) != 0 &&
                    Overlaps(truth[i], c - half, c + half)) {
                    expected.push_back(ids[i]);
                }
            }
            // The grid promises no order, so both lists are sorted. An item reported twice, say
            // from two cells it spans, would still make them differ.
            std::sort(found.begin(), found.end());
            std::sort(expected.begin(), expected.end());
            ASSERT_EQ(found, expected) << "round " << round << " query " << q;
        }
    }
}

TEST(CollisionGridTest, RaysSkipLayersOutsideTheMaskAndFindTheNearestOfTheRest) {
    CollisionGrid grid;
    grid.Add(Sphere({0, 0, 3}, 0.5f, 1));  // nearest, but on a layer the ray skips
    const int wall = grid.Add(Sphere({0, 0, 6}, 0.5f, 2));
    grid.Add(Sphere({0, 0, 9}, 0.5f, 2));
    engine::GridRayHit hit;
    auto any = [](const GridItem&) { return true; };
    ASSERT_TRUE(grid.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, 1u << 2, any, hit));
    EXPECT_EQ(hit.item, wall);
    // The ray meets the sphere's surface, not its centre: 6 - 0.5.
    EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
    EXPECT_FALSE(grid.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, 1u << 3, any, hit));
    // The overload without a mask considers all layers, so the nearest sphere now counts: 3 - 0.5
    // = 2.5.
    ASSERT_TRUE(grid.Raycast({0, 0, 0}, {0, 0, 1}, 20.0f, any, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST(CollisionGridTest, HugeItemsAreFoundByQueriesAndRaysAndLeaveCleanly) {
    // A 100 km ground and a 10 km wall are kept out of the cells; they are found like any other.
    CollisionGrid grid;
    GridItem ground;
    ground.kind = GridShape::Box;
    ground.a = {0, -0.5f, 0};
    ground.half = {50000, 0.5f, 50000};
    ground.layer = 1;
    CollisionGrid::ComputeBounds(ground);
    // Copying keeps the box kind; position, half size and layer are replaced, and the bounds must
    // follow. The wall stands at z 19.5 to 20.5 and is 10 high.
    GridItem wall = ground;
    wall.a = {0, 5, 20};
    wall.half = {5000, 5, 0.5f};
    wall.layer = 2;
    CollisionGrid::ComputeBounds(wall);
    const int groundId = grid.Add(ground);
    const int wallId = grid.Add(wall);
    const int crate = grid.Add(Sphere({0, 1, 10}, 1.0f, 2));
    std::vector<int> found;
    // The query dips below y = 0 and so meets the ground's top; the wall begins at z = 19.5, well
    // beyond 12.
    grid.Query({-1, -1, 8}, {1, 1, 12}, [&](int id, const GridItem&) { found.push_back(id); });
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<int>{groundId, crate}));
    found.clear();
    grid.Query({40000, 0, 19}, {40001, 1, 21}, 1u << 2,
               [&](int id, const GridItem&) { found.push_back(id); });
    EXPECT_TRUE(found.empty()) << "the wall ends at 5 km";
    grid.Query({4000, 0, 19}, {4001, 1, 21}, 1u << 2,
               [&](int id, const GridItem&) { found.push_back(id); });
    EXPECT_EQ(found, std::vector<int>{wallId});

    engine::GridRayHit hit;
    auto any = [](const GridItem&) { return true; };
    ASSERT_TRUE(grid.Raycast({30000, 10, 0}, {0, -1, 0}, 20.0f, any, hit));
    EXPECT_EQ(hit.item, groundId);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-3f);
    // The crate's surface is at z = 9, the wall's at 19.5. Both must be compared, whichever is
    // tested first.
    ASSERT_TRUE(grid.Raycast({0, 1, 0}, {0, 0, 1}, 30.0f, any, hit));
    EXPECT_EQ(hit.item, crate) << "the nearer of a filed item and a huge one";
    // This ray starts behind the crate, so the wall is next: 19.5 - 15 = 4.5.
    ASSERT_TRUE(grid.Raycast({0, 1, 15}, {0, 0, 1}, 30.0f, any, hit));
    EXPECT_EQ(hit.item, wallId);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

    grid.Remove(groundId);
    EXPECT_FALSE(grid.Raycast({30000, 10, 0}, {0, -1, 0}, 20.0f, any, hit));
    ground.a.y = -2.0f;
    CollisionGrid::ComputeBounds(ground);
    // The id stays the same while position, size and layer all change. The new top is at -2 + 0.5
    // = -1.5, hence a distance of 11.5 from y = 10, and the ray's mask is now layer 1.
    grid.Update(wallId, ground);  // the wall becomes a lower ground
    ASSERT_TRUE(grid.Raycast({30000, 10, 0}, {0, -1, 0}, 20.0f, 1u << 1, any, hit));
    EXPECT_EQ(hit.item, wallId);
    EXPECT_NEAR(hit.distance, 11.5f, 1e-3f);
    EXPECT_EQ(grid.Count(), 2u);
}

}  // namespace
}  // namespace nftest
