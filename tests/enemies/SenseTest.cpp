// The zombie's perception: sector edges and radii, ground distance, the two sight rays
// against real walls and obstacles, triggers, and how the target is found.

#include <gtest/gtest.h>

#include <cmath>

#include "ZombieRig.h"
#include "enemies/ActorSense.h"
#include "enemies/EnemySense.h"
#include "platform/core/Scene.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::Vec3;

class SenseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Sense", [&](engine::Scene& s) {
            eyeObject = &s.CreateObject("Zombie");
            eyeObject->SetTag("Enemy");
            sense = &eyeObject->AddComponent<Quorvel::EnemySense>();
            target = &s.CreateObject("Player");
            target->SetTag("Player");
            build(s);
        });
        t.Step();
    }

    // Target at a ground distance and an angle (degrees, from +Z toward +X), at a height.
    void Place(float distance, float degrees, float height = 0.0f) {
        const float a = degrees * engine::kDeg2Rad;
        target->transform().SetPosition({distance * std::sin(a), height, distance * std::cos(a)});
    }
    bool InArea(float angle, float radius) {
        return sense->DetectTargetInArea(&target->transform(), angle, radius);
    }

    TestEngine t;
    std::function<void(engine::Scene&)> build = [](engine::Scene&) {};
    engine::GameObject* eyeObject = nullptr;
    engine::GameObject* target = nullptr;
    Quorvel::EnemySense* sense = nullptr;
};

TEST_F(SenseTest, DefaultsAndTheBlockerMaskSetOnCreation) {
    EXPECT_EQ(sense->senseDetectRadius, 10.0f);
    EXPECT_EQ(sense->senseDetectAngle, 270.0f);
    EXPECT_EQ(sense->attackDetectRadius, 1.8f);
    EXPECT_EQ(sense->attackDetectAngle, 160.0f);
    EXPECT_EQ(sense->attackDamageRadius, 2.0f);
    EXPECT_EQ(sense->attackDamageAngle, 270.0f);
    EXPECT_EQ(sense->nearByDetectRadius, 3.0f);
    EXPECT_EQ(sense->viewBlockerLayerMask, t->settings().GetMask({"Obstacle", "Wall"}));
}

TEST_F(SenseTest, SectorEdgesRadiusAndHeight) {
    struct Case {
        const char* what;
        float distance, degrees, height, angle, radius;
        bool inside;
    };
    const Case cases[] = {
        {"270: just inside the blind wedge's edge", 5, 134.9f, 0, 270, 10, true},
        {"270: just past the edge", 5, 135.1f, 0, 270, 10, false},
        {"270: straight behind", 5, 180, 0, 270, 10, false},
        {"160: just inside", 1, 79.9f, 0, 160, 1.8f, true},
        {"160: just outside", 1, 80.1f, 0, 160, 1.8f, false},
        {"exactly on the radius", 1.8f, 0, 0, 160, 1.8f, true},
        {"just past the radius", 1.81f, 0, 0, 160, 1.8f, false},
        {"on the radius, far above", 1.8f, 0, 7, 160, 1.8f, true},
        {"past the radius, far below", 1.81f, 0, -7, 160, 1.8f, false},
        {"same ground point, above: 270 passes", 0, 0, 0.5f, 270, 10, true},
        {"same ground point, below: 160 fails", 0, 0, -0.5f, 160, 10, false},
    };
    for (const Case& c : cases) {
        Place(c.distance, c.degrees, c.height);
        EXPECT_EQ(InArea(c.angle, c.radius), c.inside) << c.what;
    }
}

TEST_F(SenseTest, NamedTestsUseTheirSectors) {
    Place(2.5f, 0);
    EXPECT_TRUE(sense->DetectTargetInSenseView(&target->transform()));
    EXPECT_FALSE(sense->DetectTargetInAttackField(&target->transform()));
    EXPECT_TRUE(sense->DetectTargetNearBy(&target->transform()));
    // The near-by test takes the attack angle (160), not the sight angle.
    Place(2.5f, 100);
    EXPECT_TRUE(sense->DetectTargetInSenseView(&target->transform()));
    EXPECT_FALSE(sense->DetectTargetNearBy(&target->transform()));
    EXPECT_FALSE(sense->DetectTargetInSenseView(nullptr));
    EXPECT_FALSE(sense->DetectTargetInAttackField(nullptr));
    EXPECT_FALSE(sense->DetectTargetNearBy(nullptr));
}

TEST_F(SenseTest, FindsThePlayerOnlyFromAnEnemy) {
    EXPECT_EQ(sense->FindTarget(), &target->transform());
    eyeObject->SetTag("Untagged");
    EXPECT_EQ(sense->FindTarget(), nullptr);
    eyeObject->SetTag("Enemy");
    t->Destroy(*target);
    t.Step();
    EXPECT_EQ(sense->FindTarget(), nullptr);
}

TEST_F(SenseTest, ActorSenseHasNoTargetOfItsOwn) {
    auto& actor = eyeObject->AddComponent<Quorvel::ActorSense>();
    EXPECT_EQ(actor.FindTarget(), nullptr);
}

// Eye 1.6 up at the origin, looking along +Z; the target 5 ahead (head 1.5 above its feet).
class SightTest : public SenseTest {
  protected:
    void SetUp() override {
        build = [this](engine::Scene& s) {
            for (const Wall& w : walls) {
                AddBox(s, w.layer, w.center, w.size, w.trigger);
            }
        };
        SenseTest::SetUp();
        sense->heightOffset = 1.6f;
        Place(distance, 0);
    }
    struct Wall {
        const char* layer;
        Vec3 center, size;
        bool trigger = false;
    };
    std::vector<Wall> walls;
    float distance = 5.0f;
};

// A knee-high wall halfway: ray A (to the feet) is blocked, ray B (to the head) is not.
class FeetHidden : public SightTest {
    void SetUp() override {
        walls = {{"Wall", {0, 0.5f, 2.5f}, {4, 1, 0.3f}}};
        SightTest::SetUp();
    }
};
TEST_F(FeetHidden, HeadVisibleIsSeen) {
    EXPECT_TRUE(sense->DetectTargetInSenseView(&target->transform()));
}

class BothRaysBlocked : public SightTest {
    void SetUp() override {
        walls = {{"Obstacle", {0, 1.5f, 2.5f}, {4, 3, 0.3f}}};
        SightTest::SetUp();
    }
};
TEST_F(BothRaysBlocked, IsNotSeen) {
    EXPECT_FALSE(sense->DetectTargetInSenseView(&target->transform()));
    // heightOffset raises only the eye: above the wall the target shows again.
    sense->heightOffset = 20.0f;
    EXPECT_TRUE(sense->DetectTargetInSenseView(&target->transform()));
}

// A beam at head height blocks ray B only; a deep wall behind the target, within the radius,
// catches ray A past the target. Together they hide the target.
class BlockerBehindTarget : public SightTest {
    void SetUp() override {
        distance = 3.0f;
        walls = {{"Wall", {0, 1.65f, 1.5f}, {4, 0.3f, 0.3f}},
                 {"Wall", {0, -2.0f, 5.0f}, {4, 8, 1}}};
        SightTest::SetUp();
    }
};
TEST_F(BlockerBehindTarget, CountsForRayA) {
    EXPECT_FALSE(sense->DetectTargetInSenseView(&target->transform()));
    // Ray A is as long as the radius: with a radius short of the back wall it stays clear.
    EXPECT_TRUE(sense->DetectTargetInArea(&target->transform(), 270, 3.5f));
}

class TriggerWall : public SightTest {
    void SetUp() override {
        walls = {{"Wall", {0, 1.5f, 2.5f}, {4, 3, 0.3f}, true},
                 {"Obstacle", {0, 1.5f, 3.0f}, {4, 3, 0.3f}, true}};
        SightTest::SetUp();
    }
};
TEST_F(TriggerWall, NeverBlocks) {
    EXPECT_TRUE(sense->DetectTargetInSenseView(&target->transform()));
}

class OtherLayerWall : public SightTest {
    void SetUp() override {
        walls = {{"Terrain", {0, 1.5f, 2.5f}, {4, 3, 0.3f}}};
        SightTest::SetUp();
    }
};
TEST_F(OtherLayerWall, DoesNotBlock) {
    EXPECT_TRUE(sense->DetectTargetInSenseView(&target->transform()));
}

}  // namespace
}  // namespace nftest
