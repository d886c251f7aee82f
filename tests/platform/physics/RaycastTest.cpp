// Raycasts: nearest hit, misses, layer masks, trigger choices and shapes of every kind.

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "support/TestEngine.h"
#include "support/VectorExpect.h"

namespace nftest {
namespace {

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Scene;
using engine::Vec3;

// The position is the centre of the box, so a face lies half the size away from it. Layer names
// are looked up through the current engine, so one must be running. The object is returned so that
// callers can go on to change its collider or rotation.
GameObject& Box(Scene& s, const char* name, Vec3 position, Vec3 size, const char* layer) {
    auto& o = s.CreateObject(name);
    o.transform().SetPosition(position);
    o.SetLayer(engine::Engine::Current()->settings().NameToLayer(layer));
    o.AddComponent<BoxCollider>().size = size;
    return o;
}

// Seen from (0, 1, 0) along +Z, the front faces stand at 1.5 for the Zone, 4.9 for the Wall and
// 9.5 for the Crate. The expected distances below rest on this layout. GoogleTest builds a new
// fixture for each test, so objects moved or added in one test are not there in the next.
class RaycastTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Rays", [](Scene& s) {
            Box(s, "Wall", {0, 1, 5}, {4, 2, 0.2f}, "Wall");
            Box(s, "Crate", {0, 1, 10}, {1, 1, 1}, "Obstacle");
            auto& zone = Box(s, "Zone", {0, 1, 2}, {2, 2, 1}, "Trigger");
            zone.GetComponent<BoxCollider>()->isTrigger = true;
            auto& ground = s.CreateObject("Ground");
            // The tests need the terrain's surface at height 0 both under the origin and near (5,
            // 0, 4), where the sloping ray of the last test lands.
            ground.transform().SetPosition({-30, 0, -30});
            ground.SetLayer(engine::Engine::Current()->settings().NameToLayer("Terrain"));
            ground.AddComponent<engine::TerrainCollider>();
        });
    }
    std::uint32_t Mask(std::vector<std::string> names) { return Physics::GetMask(names); }

    TestEngine t;
};

TEST_F(RaycastTest, NearestHitReportsPointNormalDistanceAndObject) {
    auto hit = Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Mask({"Wall", "Obstacle"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, "Wall");
    // The wall's centre is at 5 and half its thickness is 0.1, which gives 4.9. The normal points
    // back towards the ray's start, hence -1 on Z.
    EXPECT_NEAR(hit->distance, 4.9f, 1e-4f);
    EXPECT_NEAR(hit->point.z, 4.9f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit->collider, hit->gameObject->GetComponent<BoxCollider>());
}

TEST_F(RaycastTest, MissesBeyondMaxDistanceOrOffToTheSide) {
    // The face at 4.9 lies between the two limits, 4.8 and 4.95, so the pair pins down where the
    // reach ends.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 4.8f, Mask({"Wall"})));
    EXPECT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 4.95f, Mask({"Wall"})));
    // At x = 3 the ray passes beside the wall, which ends at x = 2, and the crate, which ends at
    // 0.5.
    EXPECT_FALSE(Physics::Raycast({3, 1, 0}, {0, 0, 1}, 100.0f, Mask({"Wall", "Obstacle"})));
    // A zero direction cannot be normalised; the query must answer with no hit.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0}, 100.0f));
}

TEST_F(RaycastTest, MaskSkipsLayersNotListed) {
    auto hit = Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Mask({"Obstacle"}));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, "Crate");
    // Enemy is a known layer that no object here uses, so the result is a plain miss. A name that
    // is not known throws instead, as a later test checks.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Mask({"Enemy"})));
}

TEST_F(RaycastTest, GroundTestOnTerrainLayerOnly) {
    // The player's ground probe: 0.15 above the feet, 0.3 long, "Terrain" only.
    EXPECT_TRUE(Physics::Raycast({0, 0.15f, 0}, {0, -1, 0}, 0.3f, Mask({"Terrain"})));
    // This ray reaches down to -0.1, so the ground is within its length and only the mask keeps it
    // out.
    EXPECT_FALSE(Physics::Raycast({0, 0.2f, 0}, {0, -1, 0}, 0.3f, Mask({"Wall"})));
    // Here the mask fits but the ray ends at 0.2, still above the ground.
    EXPECT_FALSE(Physics::Raycast({0, 0.5f, 0}, {0, -1, 0}, 0.3f, Mask({"Terrain"})));
}

TEST_F(RaycastTest, TriggersFollowTheChosenInteraction) {
    const auto all = Physics::kAllLayers;
    auto& world = engine::PhysicsWorld::Of(*t);
    struct Case {
        QueryTriggerInteraction q;
        bool global;
        const char* expected;
    };
    // The two explicit choices are each paired with the opposite global setting, which shows that
    // they override it. The UseGlobal rows differ only in that setting, so the answer has to
    // follow it. A trigger that counts gives the Zone at 1.5; one that is skipped lets the ray go
    // on to the Wall.
    const Case cases[] = {
        {QueryTriggerInteraction::Collide, false, "Zone"},
        {QueryTriggerInteraction::Ignore, true, "Wall"},
        {QueryTriggerInteraction::UseGlobal, true, "Zone"},
        {QueryTriggerInteraction::UseGlobal, false, "Wall"},
    };
    for (const Case& c : cases) {
        world.queriesHitTriggers = c.global;
        auto hit = Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, all, c.q);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->gameObject->name, c.expected)
            << "interaction " << static_cast<int>(c.q) << " global " << c.global;
    }
}

TEST_F(RaycastTest, RayStartingInsideAColliderDoesNotHitIt) {
    // A zombie's sight ray starts inside its own capsule.
    auto& zombie = t.scene().CreateObject("Zombie");
    zombie.transform().SetPosition({10, 0, 0});
    zombie.AddComponent<engine::CharacterController>().center = {0, 1, 0};
    // The ray starts on the capsule's axis and leaves through its side, so the far surface must
    // not be reported either.
    EXPECT_FALSE(Physics::Raycast({10, 1, 0}, {1, 0, 0}, 5.0f, Physics::kAllLayers));
    auto hit = Physics::Raycast({6, 1, 0}, {1, 0, 0}, 5.0f, Physics::kAllLayers);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject->name, "Zombie");
    // From x = 6 to the axis at 10 is 4 units, less the controller's default radius of 0.5.
    EXPECT_NEAR(hit->distance, 3.5f, 1e-3f);
}

TEST_F(RaycastTest, SpheresAndCapsulesAndRotatedBoxesAreHitOnTheirSurface) {
    Scene& s = t.scene();
    auto& ball = s.CreateObject("Ball");
    ball.transform().SetPosition({20, 1, 0});
    ball.AddComponent<engine::SphereCollider>().radius = 0.5f;
    auto& pole = s.CreateObject("Pole");
    pole.transform().SetPosition({20, 1, 5});
    pole.transform().SetEulerAngles({0, 0, 90});  // lying along world X
    auto& capsule = pole.AddComponent<engine::CapsuleCollider>();
    capsule.radius = 0.25f;
    capsule.height = 3.0f;
    auto& turned = Box(s, "Turned", {20, 1, 10}, {1, 1, 1}, "Default");
    // The box is turned after its collider was added and no step follows, so the ray below must
    // already meet the turned shape.
    turned.transform().SetEulerAngles({0, 45, 0});

    auto ballHit = Physics::Raycast({18, 1, 0}, {1, 0, 0}, 10.0f);
    ASSERT_TRUE(ballHit);
    EXPECT_NEAR(ballHit->distance, 1.5f, 1e-3f);
    // Lying down, the pole covers x from 18.5 to 21.5, so a ray at x = 21 meets it. Standing
    // upright it would reach only to 20.25 and the ray would go on to the ground, which is why the
    // name is checked too.
    auto poleHit = Physics::Raycast({21.0f, 3, 5}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(poleHit);
    EXPECT_EQ(poleHit->gameObject->name, "Pole");
    // The top of the lying pole is at 1 + 0.25, and 3 - 1.25 is 1.75.
    EXPECT_NEAR(poleHit->distance, 1.75f, 1e-3f);
    auto boxHit = Physics::Raycast({18, 1, 10}, {1, 0, 0}, 10.0f);
    ASSERT_TRUE(boxHit);
    // Turned by 45 degrees, the unit box points an edge at the ray, half a diagonal (about 0.707)
    // from its centre. The hit comes at about 1.293, where an unturned box would give 1.5.
    EXPECT_NEAR(boxHit->distance, 2.0f - std::sqrt(0.5f), 1e-3f);
}

TEST_F(RaycastTest, ObjectsMovedByCodeAreSeenAfterTheNextStep) {
    GameObject* crate = t.scene().Find("Crate");
    crate->transform().SetPosition({0, 1, 3});
    // The step carries the new transform over to the physics side before the query. The crate's
    // front face is then at 3 - 0.5 = 2.5.
    t.Step();
    auto hit = Physics::Raycast({0, 1, 0}, {0, 0, 1}, 100.0f, Mask({"Obstacle"}));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
}

TEST_F(RaycastTest, UnknownLayerNameInAMaskThrowsNamingIt) {
    try {
        Mask({"Wall", "Walls"});
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        // The valid name Wall is listed first and does not contain the text Walls, so the search
        // succeeds only if the message gives the bad name in full.
        EXPECT_NE(std::string(e.what()).find("Walls"), std::string::npos);
    }
}

TEST_F(RaycastTest, ADirectionOfAnyLengthGivesTheHitOfTheNormalisedRay) {
    // maxDistance is in world units whatever the direction's length, on both query paths.
    auto& world = engine::PhysicsWorld::Of(*t);
    const std::uint32_t mask = Mask({"Wall", "Obstacle", "Terrain"});
    struct Ray {
        Vec3 origin;
        Vec3 direction;  // unit length
        float maxDistance;
    };
    // The second ray starts behind the wall and has dropped to height 0.7 at the crate's front
    // face. The third passes beside the wall and lands at (5, 0, 4).
    const Ray rays[] = {
        {{0, 1, 0}, {0, 0, 1}, 100.0f},                                 // the wall, head on
        {{0.5f, 1, 8}, engine::Normalized(Vec3(0, -0.2f, 1)), 100.0f},  // the crate, sloping
        {{3, 2, 3}, engine::Normalized(Vec3(1, -1, 0.5f)), 100.0f},     // the ground
        {{0, 1, 0}, {0, 0, 1}, 4.95f},                                  // just reaches the wall
    };
    for (const auto path :
         {engine::PhysicsWorld::QueryPath::Own, engine::PhysicsWorld::QueryPath::Library}) {
        world.queryPath = path;
        for (const Ray& r : rays) {
            // The unit-length result is taken anew for each path, so every path is compared with
            // itself and not with the other.
            const auto unit = Physics::Raycast(r.origin, r.direction, r.maxDistance, mask);
            ASSERT_TRUE(unit);
            for (const float length : {0.01f, 0.5f, 3.0f, 250.0f}) {
                SCOPED_TRACE(::testing::Message()
                             << "path " << static_cast<int>(path) << " to "
                             << unit->gameObject->name << ", length " << length);
                // If the raw direction were scaled by maxDistance, the last ray at length 0.01
                // would reach only 0.0495 units and miss the wall. A distance counted in direction
                // lengths would also differ from the unit ray's.
                const auto hit =
                    Physics::Raycast(r.origin, r.direction * length, r.maxDistance, mask);
                ASSERT_TRUE(hit);
                EXPECT_EQ(hit->gameObject, unit->gameObject);
                EXPECT_NEAR(hit->distance, unit->distance, 1e-4f);
                ExpectNear(hit->point, unit->point, "point");
                ExpectNear(hit->normal, unit->normal, "normal");
            }
        }
        // Short of the wall stays short, however long the direction.
        EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 40}, 4.8f, mask));
        EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 0.1f}, 4.8f, mask));
    }
}

}  // namespace
}  // namespace nftest
