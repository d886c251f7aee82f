// The arena's props and dark zones: every prop template stops bullets and cuts the navigation
// mesh; in the game scene the zombies' routes from every spawn point and the supply box to
// the soldier stay open, and the flashlight goes dark in the scene's light-off areas.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "enemies/AiController.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "player/Character.h"
#include "player/FlashLightLightoffArea.h"
#include "support/TestEngine.h"
#include "support/WeaponRig.h"
#include "waves/WaveManager.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponLazerLine.h"
#include "world/GameWorld.h"

namespace nftest {
namespace {

using engine::Vec3;

// Runs real scenes in fixed steps of 1/60 s and measures what collision, navigation and light do
// there. The first test puts one prop at a time into a bare scene and queries it by ray and by
// navigation mesh. The others share a fixture that loads the game scene with its waves turned off.
// They pick objects out of the scene by name, tag or component, place walkers, a zombie or the
// soldier relative to them, step the engine, and only then compare positions and states.
constexpr float kDt = 1.0f / 60.0f;

TEST(ArenaPropsTest, EveryPropStopsBulletsAndCutsTheNavigationMesh) {
    for (const char* name : {"Crate", "CrateStack", "Car", "WreckedCar", "Barrier", "Wall"}) {
        SCOPED_TRACE(name);
        // A new engine for each name, so the previous prop is not still standing there to take the
        // rays or cut the mesh.
        TestEngine t;
        t.LoadScene("Props", [](engine::Scene& s) { AddGround(s); });
        auto prefab = t->resources().Load<engine::Prefab>(std::string("prefabs/props/") + name);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject& prop = t->Instantiate(prefab->root());
        t.Step(1, kDt);
        EXPECT_EQ(prop.layer(), LayerIndex("Obstacle")) << "bullets end on it";
        const auto* box = prop.GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isTrigger);

        // A bullet's path at the height a gun fires, from either side, meets the prop.
        const std::uint32_t bullets = 1u << static_cast<unsigned>(LayerIndex("Obstacle"));
        // Both rays start 6 units from the origin, one along each horizontal axis, so a prop that
        // is thin in one direction is still tried across the other.
        for (const Vec3 from : {Vec3(0, 1.2f, -6), Vec3(6, 1.2f, 0)}) {
            engine::RaycastHit hit;
            // Dividing by 6 makes the direction a unit vector: from (0, 1.2, -6) it is (0, 0, 1).
            // Leaving y out keeps the ray level, and a reach of 8 carries it 2 units past the
            // origin.
            ASSERT_TRUE(engine::Physics::Raycast(from, Vec3(-from.x, 0, -from.z) / 6.0f, hit, 8.0f,
                                                 bullets));
            EXPECT_EQ(hit.gameObject, &prop);
        }

        // No walkable ground under it: the nearest point of the mesh lies outside its box.
        engine::NavigationWorld& nav = engine::NavigationWorld::Of(*t);
        // Built only once the prop stands in the scene, as the mesh has to take its box into
        // account.
        ASSERT_TRUE(nav.Build());
        const std::optional<Vec3> nearest = nav.NearestPoint({0, 0, 0}, 4.0f);
        ASSERT_TRUE(nearest.has_value());
        const Vec3 half = box->size * 0.5f;
        // Outside on one axis is enough: with half sizes of 1 and 2, the point (1.2, 0) lies
        // beside the box although its z is within it.
        EXPECT_TRUE(std::abs(nearest->x) >= half.x || std::abs(nearest->z) >= half.z)
            << nearest->x << ", " << nearest->z;
    }
}

class GameSceneArenaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t->LoadSceneNow("GameScene");
        world = GameWorld::Instance();
        // A fatal failure here makes GoogleTest skip the test body, so the tests use world without
        // checking it again.
        ASSERT_NE(world, nullptr);
        world->waveManager->SetEnabled(false);  // no zombies in the way
        t.Step(1, kDt);
    }

    TestEngine t;
    // Borrowed from the loaded scene, so it is fetched after the load and not deleted here.
    GameWorld* world = nullptr;
};

TEST_F(GameSceneArenaTest, RoutesFromEverySpawnPointAndTheSupplyBoxReachTheSoldier) {
    struct Walker {
        std::string from;
        engine::NavMeshAgent* agent;
    };
    std::vector<Walker> walkers;
    const Vec3 soldier = world->player->transform().position();
    // The places first: creating the walkers adds to the scene's list of objects.
    std::vector<std::pair<std::string, Vec3>> places;
    for (const auto& object : t.scene().objects()) {
        // rfind from position 0 matches only at the start of the name, so any suffix that tells
        // the points apart is accepted.
        const bool spawn = object->name.rfind("Zombie Spawn Point", 0) == 0;
        const bool box = object->name == "SupplyBox";
        if (spawn || box) {
            // A tank's width, next to the place.
            places.emplace_back(
                object->name, object->transform().position() + (box ? Vec3(0, 0, -1.5f) : Vec3(0)));
        }
    }
    for (const auto& [name, at] : places) {
        auto& walker = t.scene().CreateObject("Walker");
        walker.transform().SetPosition(at);
        auto& agent = walker.AddComponent<engine::NavMeshAgent>();
        agent.radius = 0.45f;
        agent.speed = 6.0f;
        agent.acceleration = 20.0f;
        walkers.push_back({name, &agent});
    }
    ASSERT_GE(walkers.size(), 9u) << "eight spawn points and the box";
    t.Step(1, kDt);
    for (Walker& w : walkers) {
        ASSERT_TRUE(w.agent->isOnNavMesh()) << w.from;
        // Spread around the soldier, so they do not queue for one spot.
        const Vec3 start = w.agent->transform().position();
        // The direction from the soldier back to the walker, flattened. With the soldier at the
        // origin and a start of (30, 0, 40) it is (0.6, 0, 0.8), which makes the destination (1.2,
        // 0, 1.6).
        const Vec3 side = engine::Normalized(Vec3(start.x - soldier.x, 0, start.z - soldier.z));
        ASSERT_TRUE(w.agent->SetDestination(soldier + side * 2.0f)) << w.from;
    }
    // 1200 frames are 20 seconds, enough for a route of nearly 120 units at speed 6.
    t.Step(20 * 60, kDt);
    for (const Walker& w : walkers) {
        const Vec3 p = w.agent->transform().position();
        // The destination is 2 units from the soldier, so this leaves 1.5 units for stopping short
        // or crowding. Height is left out of the distance.
        EXPECT_LT(engine::Magnitude(Vec3(p.x - soldier.x, 0, p.z - soldier.z)), 3.5f)
            << "from " << w.from << " stuck at " << p.x << ", " << p.z;
    }
}

TEST_F(GameSceneArenaTest, ARuinStopsTheLaserAndTheBulletsMeantForAZombieBehindIt) {
    engine::GameObject* ruin = nullptr;
    for (const auto& object : t.scene().objects()) {
        ruin = object->name == "Wall Ruin A" ? object.get() : ruin;
    }
    ASSERT_NE(ruin, nullptr);
    const Vec3 wall = ruin->transform().position();  // runs along x, 0.6 thick
    // The soldier 4 units in front of it, a walker 3 units behind it, kept there.
    engine::GameObject& soldier = world->player->gameObject();
    soldier.transform().SetPosition(wall + Vec3(0, 0, -4));
    auto prefab = t->resources().Load<engine::Prefab>("prefabs/enemies/ZombieWeak");
    ASSERT_NE(prefab, nullptr);
    const Vec3 behind = wall + Vec3(0, 0, 3);
    engine::GameObject& zombie = t->Instantiate(prefab->root(), behind, engine::Quat{});
    AiController* ai = zombie.GetComponent<AiController>();
    ASSERT_NE(ai, nullptr);
    // Blood and clip size are read before any frame runs, as the baselines for the checks at the
    // end.
    const float blood = ai->blood;
    Weapon* gun = world->player->CurrentWeapon();
    ASSERT_NE(gun, nullptr);
    const int clip = gun->weaponClip.clipSize;
    for (int frame = 0; frame < 120; ++frame) {
        // Both are put back before each of the 120 frames, so walking or pushing cannot add up and
        // change the distances of 4 and 3 units to the ruin.
        zombie.transform().SetPosition(behind);
        soldier.transform().SetPosition(wall + Vec3(0, 0, -4));
        t.Step(1, kDt);
    }
    const Vec3 facing = soldier.transform().forward();
    // The walker is straight along +z, so 0.9 allows about 25 degrees of error in the aim.
    EXPECT_GT(facing.z, 0.9f) << "auto-aim turned him to the walker";
    // Either sign will do, since the two seconds may end in the middle of a reload.
    EXPECT_TRUE(gun->weaponClip.LeftBullet() < clip || gun->weaponClip.IsReloading()) << "he fired";
    ASSERT_TRUE(gun->laserLine && gun->laserLine->lineRender);
    // The line's second point is its far end. The ruin's near face is 4 - 0.3 = 3.7 units from the
    // soldier, so an end below 4 means the ruin stopped it.
    const float laser = gun->laserLine->lineRender->positions[1].z;
    EXPECT_LT(laser, 4.0f) << "the laser ends on the ruin, not on the walker 7 units away";
    // Holds with the ruin in between: the gun still counts the walker as in front, so the
    // unchanged blood below is not due to a missing target.
    EXPECT_TRUE(gun->IsEnemyFront());
    EXPECT_EQ(ai->blood, blood) << "no bullet went through the ruin";
}

TEST_F(GameSceneArenaTest, TheFlashlightGoesDarkInEveryLightOffArea) {
    std::vector<Vec3> areas;
    for (const auto& object : t.scene().objects()) {
        // Found by component and not by name, so an area added to the scene later is tested as
        // well.
        if (object->GetComponent<FlashLightLightoffArea>() != nullptr) {
            const auto* box = object->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr) << object->name;
            EXPECT_TRUE(box->isTrigger) << object->name;
            areas.push_back(object->transform().position());
        }
    }
    ASSERT_GE(areas.size(), 3u);
    engine::GameObject& soldier = world->player->gameObject();
    engine::GameObject* flashlight = t.scene().FindWithTag("Flashlight");
    ASSERT_NE(flashlight, nullptr);
    const auto* spot = flashlight->GetComponent<engine::Light>();
    // The light has to be on at the start, or the first check for darkness would prove nothing.
    ASSERT_TRUE(spot != nullptr && spot->IsRunning());
    for (const Vec3 area : areas) {
        SCOPED_TRACE(testing::Message() << area.x << ", " << area.z);
        // Only x and z come from the area; y is 0, whatever height its object has.
        soldier.transform().SetPosition({area.x, 0, area.z});
        t.Step(3, kDt);
        EXPECT_FALSE(spot->IsRunning()) << "dark inside";
        // Going back to the origin between areas makes each one switch the light off and on by
        // itself. This needs the origin to stay outside all the areas.
        soldier.transform().SetPosition({0, 0, 0});
        t.Step(3, kDt);
        EXPECT_TRUE(spot->IsRunning()) << "lit again outside";
    }
}

}  // namespace
}  // namespace nftest
