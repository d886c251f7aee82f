// The character controller: sliding along walls, steps, slopes, ground, other characters,
// and the disabled state.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::CharacterController;
using engine::GameObject;
using engine::Scene;
using engine::Vec3;

// The given position is the middle of the box, so callers work out faces from half sizes: a wall
// at z = 2 that is 0.4 thick has its near face at 1.8.
GameObject& AddBox(Scene& s, const char* name, Vec3 position, Vec3 size, float yaw = 0.0f) {
    auto& o = s.CreateObject(name);
    o.transform().SetPosition(position);
    o.transform().SetEulerAngles({0, yaw, 0});
    o.AddComponent<engine::BoxCollider>().size = size;
    return o;
}

CharacterController& AddCharacter(Scene& s, const char* name, Vec3 feet) {
    auto& o = s.CreateObject(name);
    o.transform().SetPosition(feet);
    auto& cc = o.AddComponent<CharacterController>();
    cc.center = {0, 1, 0};
    cc.radius = 0.5f;
    cc.height = 2.0f;
    return cc;
}

// Flat terrain on the "Terrain" layer, 40 x 40 centred on the origin.
void AddGround(Scene& s) {
    auto& ground = s.CreateObject("Ground");
    ground.SetLayer(engine::Engine::Current()->settings().NameToLayer("Terrain"));
    // A terrain extends from its corner towards +x and +z, so a corner at -20 with a size of 40
    // covers -20 to 20.
    ground.transform().SetPosition({-20, 0, -20});
    auto& terrain = ground.AddComponent<engine::TerrainCollider>();
    terrain.size = {40, 1, 40};
}

// Walks with the player's step: 4 units/s along `dir` pressed down by 9.8 units/s.
void Walk(TestEngine& t, CharacterController& cc, Vec3 dir, int frames) {
    // Each frame asks for 0.08 units along a unit-length direction and 0.196 down, then steps the
    // engine. The downward part is the same every frame and does not build up; it is what presses
    // the character to the ground, since the controller moves by what it is told. A zero direction
    // gives a plain fall.
    for (int i = 0; i < frames; ++i) {
        cc.Move(dir * 4.0f * TestEngine::kDt + Vec3(0, -9.8f * TestEngine::kDt, 0));
        t.Step();
    }
}

class CharacterControllerTest : public ::testing::Test {
  protected:
    Vec3 Feet(const CharacterController& cc) { return cc.transform().position(); }
    TestEngine t;
};

TEST_F(CharacterControllerTest, FallsOntoTerrainAndIsGrounded) {
    CharacterController* cc = nullptr;
    t.LoadScene("Ground", [&](Scene& s) {
        AddGround(s);
        cc = &AddCharacter(s, "Player", {0, 1.5f, 0});
    });
    EXPECT_FALSE(cc->isGrounded());
    // Twenty frames ask for about 3.9 m of fall, well over the 1.5 m to the ground, so the last
    // moves press against the terrain and leave the grounded state set.
    Walk(t, *cc, Vec3(0), 20);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_NEAR(Feet(*cc).y, 0.0f, 0.01f);
    // The player's own ground probe agrees.
    EXPECT_TRUE(engine::Physics::Raycast(Feet(*cc) + Vec3(0, 0.15f, 0), {0, -1, 0}, 0.3f,
                                         engine::Physics::GetMask({"Terrain"})));
    // No engine step follows: the grounded state must change within the move itself.
    cc->Move({0, 2, 0});
    EXPECT_FALSE(cc->isGrounded());
}

TEST_F(CharacterControllerTest, SlidesAlongAWallMetAtAnAngle) {
    CharacterController* cc = nullptr;
    t.LoadScene("Wall", [&](Scene& s) {
        AddGround(s);
        AddBox(s, "Wall", {0, 1.5f, 2}, {20, 3, 0.4f});
        cc = &AddCharacter(s, "Player", {0, 0, 0});
    });
    Walk(t, *cc, engine::Normalized(Vec3(1, 0, 1)), 60);  // 1.2 s at 4 units/s
    const Vec3 p = Feet(*cc);
    // The wall's near face is at 2 - 0.2 = 1.8, and the capsule's radius keeps the feet 0.5 before
    // it, at 1.3 at most, plus a small tolerance.
    EXPECT_LE(p.z, 2.0f - 0.2f - 0.5f + 0.01f) << "stays out of the wall";
    EXPECT_GT(p.z, 1.2f) << "reached the wall";
    // The walk asks for 4.8 units, about 3.39 of them along x. Passing 2.8 means the wall took
    // away the z part and left nearly all of the x part.
    EXPECT_GT(p.x, 2.8f) << "kept sliding along it";
    EXPECT_TRUE(cc->collisionFlags() & engine::CollisionFlagsSides);
    // Velocity tells the motion really made, not the one asked for: x keeps 4 * 0.707 = 2.83,
    // while the blocked z falls to zero.
    EXPECT_NEAR(cc->velocity().x, 4.0f * std::sqrt(0.5f), 0.05f);
    EXPECT_NEAR(cc->velocity().z, 0.0f, 0.05f);
}

TEST_F(CharacterControllerTest, ClimbsALowStepButNotAHighOne) {
    struct Case {
        float stepHeight;
        bool climbs;
    };
    // The two heights lie on either side of the step offset of 0.3 set below. The scene is loaded
    // afresh for each, so the pointer is declared inside the loop and does not outlive its
    // character.
    for (const Case c : {Case{0.25f, true}, Case{0.6f, false}}) {
        SCOPED_TRACE(c.stepHeight);
        CharacterController* cc = nullptr;
        t.LoadScene("Step", [&](Scene& s) {
            AddGround(s);
            // Lifting the box by half its height rests it on the ground. It covers z from 2 to 4.
            AddBox(s, "Step", {0, c.stepHeight * 0.5f, 3}, {10, c.stepHeight, 2});
            cc = &AddCharacter(s, "Player", {0, 0, 0});
            cc->stepOffset = 0.3f;
        });
        // Fifty frames make 4 units at most, so a character that climbs is still on top of the
        // step and has not walked off its far end.
        Walk(t, *cc, {0, 0, 1}, 50);
        const Vec3 p = Feet(*cc);
        if (c.climbs) {
            EXPECT_GT(p.z, 2.5f);
            EXPECT_NEAR(p.y, c.stepHeight, 0.02f);
            EXPECT_TRUE(cc->isGrounded());
        } else {
            // Blocked at the front face: z = 2 less the radius of 0.5.
            EXPECT_NEAR(p.z, 2.0f - 0.5f, 0.02f);
            EXPECT_NEAR(p.y, 0.0f, 0.02f);
        }
    }
}

TEST_F(CharacterControllerTest, WalksUpAGentleRampButNotASteepOne) {
    for (const float degrees : {20.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        CharacterController* cc = nullptr;
        t.LoadScene("Ramp", [&](Scene& s) {
            AddGround(s);
            auto& ramp = s.CreateObject("Ramp");
            auto& mesh = ramp.AddComponent<engine::MeshCollider>();
            // The ramp runs 10 units in z, so it rises about 3.6 units at 20 degrees and 17.3 at
            // 60.
            const float rise = std::tan(degrees * engine::kDeg2Rad) * 10.0f;
            mesh.vertices = {{-5, 0, 2}, {5, 0, 2}, {-5, rise, 12}, {5, rise, 12}};
            // Both triangles are wound the same way: the cross product of their edges points up
            // and back towards the player. Swapping two indices of one would turn its face over.
            mesh.triangles = {0, 2, 1, 1, 2, 3};
            cc = &AddCharacter(s, "Player", {0, 0, 0});
        });
        Walk(t, *cc, {0, 0, 1}, 60);
        // The 45 here just tells the two cases apart; the controller keeps its default slope
        // limit. On the gentle ramp the full 4.8 units give a height of about 2.8 * tan(20) =
        // 1.02, so the bounds leave little room for lost motion.
        if (degrees < 45.0f) {
            EXPECT_GT(Feet(*cc).z, 4.5f);
            EXPECT_GT(Feet(*cc).y, 1.0f);
        } else {
            EXPECT_LT(Feet(*cc).z, 2.5f);
            EXPECT_LT(Feet(*cc).y, 0.6f);
        }
    }
}

TEST_F(CharacterControllerTest, OneLongMoveNeverEndsInsideAWall) {
    CharacterController* cc = nullptr;
    t.LoadScene("Long", [&](Scene& s) {
        AddBox(s, "Wall", {0, 1, 5}, {10, 4, 0.2f});
        cc = &AddCharacter(s, "Player", {0, 0, 0});
    });
    // The wall is 0.2 thick and the move is 50 long, so testing the end position alone would miss
    // it; the path has to be tested. There is no ground, and none is needed, as the move has no
    // downward part.
    cc->Move({0, 0, 50});
    EXPECT_NEAR(Feet(*cc).z, 5.0f - 0.1f - 0.5f, 0.01f);
}

TEST_F(CharacterControllerTest, CharactersBlockEachOtherUnlessDisabled) {
    CharacterController* mover = nullptr;
    CharacterController* other = nullptr;
    t.LoadScene("Two", [&](Scene& s) {
        AddGround(s);
        mover = &AddCharacter(s, "Player", {0, 0, 0});
        other = &AddCharacter(s, "Zombie", {0, 0, 3});
    });
    // Thirty frames ask for 2.4 units, but the capsules touch when their axes are 1 apart (0.5 +
    // 0.5), which stops the mover at z = 2.
    Walk(t, *mover, {0, 0, 1}, 30);
    EXPECT_NEAR(Feet(*mover).z, 2.0f, 0.02f) << "stopped by the other capsule";

    other->SetEnabled(false);
    // Zero means no collision flags at all.
    EXPECT_EQ(other->Move({1, 0, 0}), 0u);
    EXPECT_NEAR(Feet(*other).x, 0.0f, 1e-6f) << "a disabled controller does not move";
    Walk(t, *mover, {0, 0, 1}, 30);
    // Another 2.4 units from z = 2 lead to 4.4, straight through the disabled character at 3.
    EXPECT_GT(Feet(*mover).z, 4.0f) << "nor does it block";
}

TEST_F(CharacterControllerTest, ACharacterStartingInsideAnotherEndsBesideIt) {
    // Placed into each other (a spawn on top of a zombie): the first move pushes the mover
    // out sideways, straight along X when their axes coincide; the other stays where it is.
    struct Case {
        Vec3 offset;  // the mover's feet from the other's
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 0}, "axes coincide"},
        {{0.3f, 0, 0.2f}, "partly inside"},
        {{0.2f, 1.4f, 0}, "caps overlapping higher up"},
    };
    for (const Case& c : cases) {
        CharacterController* mover = nullptr;
        CharacterController* other = nullptr;
        t.LoadScene(c.what, [&](Scene& s) {
            AddBox(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
            other = &AddCharacter(s, "Zombie", {0, 0, 0});
            mover = &AddCharacter(s, "Player", c.offset);
        });
        // The tiny move is there to make the controller resolve the overlap, which loading the
        // scene alone is not asked to do.
        mover->Move({0, -0.01f, 0});
        const Vec3 apart = Feet(*mover) - Feet(*other);
        const float across = std::sqrt(apart.x * apart.x + apart.z * apart.z);
        // The two segments are 1 m long: apart by the height beyond that, and across.
        const float above = std::max(0.0f, std::abs(apart.y) - 1.0f);
        // Two capsules are clear of each other when their segments are at least the sum of the
        // radii, 1.0, apart; 4 mm of overlap is tolerated. The third case starts at 0.2 across and
        // 0.4 above, so 0.04 + 0.16 = 0.2, deep inside.
        EXPECT_GT(across * across + above * above, 0.996f * 0.996f) << c.what;
        // The push must be just large enough, not throw the mover far away.
        EXPECT_LT(across, 1.1f) << c.what;
        EXPECT_EQ(Feet(*other), Vec3(0.0f)) << c.what;
        if (c.offset == Vec3(0.0f)) {
            EXPECT_NEAR(apart.x, 1.0f, 1e-3f) << c.what;
            EXPECT_NEAR(apart.z, 0.0f, 1e-6f) << c.what;
        }
    }
}

TEST_F(CharacterControllerTest, CorpsesOnAnIgnoredLayerDoNotBlock) {
    CharacterController* mover = nullptr;
    t.LoadScene("Corpse", [&](Scene& s) {
        AddGround(s);
        mover = &AddCharacter(s, "Player", {0, 0, 0});
        // The test rests on the engine settings, where the layers Player and Death must be set to
        // ignore each other.
        mover->gameObject().SetLayer(t->settings().NameToLayer("Player"));
        auto& corpse = AddCharacter(s, "Corpse", {0, 0, 3});
        corpse.gameObject().SetLayer(t->settings().NameToLayer("Death"));
    });
    Walk(t, *mover, {0, 0, 1}, 40);
    // The walk is 3.2 units long. A blocking corpse would have held the mover at z = 2.
    EXPECT_GT(Feet(*mover).z, 3.0f);
}

TEST_F(CharacterControllerTest, GroundedAfterALongMoveIsTheStateAtItsEnd) {
    // One move long enough to be cut into many sub-steps, over a 2 m wide ledge whose top is
    // at y = 0 with nothing below: grounded tells where the move ended, not where it passed.
    struct Case {
        Vec3 feet;
        Vec3 motion;
        bool grounded;
        const char* what;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, -0.2f, 0}, false, "walks off the ledge"},
        {{0, 0, -2}, {0, -0.2f, 4}, true, "walks along the ledge"},
        {{3, 0.5f, 0}, {-3, -1, 0}, true, "lands on the ledge from the air"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterController* cc = nullptr;
        t.LoadScene("Ledge", [&](Scene& s) {
            // The ledge covers x from -1 to 1 and z from -4 to 4. The first case therefore ends 2
            // units past its edge, while the second ends at z = 2, still on top.
            AddBox(s, "Ledge", {0, -0.5f, 0}, {2, 1, 8});
            cc = &AddCharacter(s, "Player", c.feet);
        });
        const std::uint32_t flags = cc->Move(c.motion);
        EXPECT_EQ(cc->isGrounded(), c.grounded);
        // The returned flags and the stored state must agree about the end of the move, even if an
        // earlier sub-step touched the ledge.
        EXPECT_EQ((flags & engine::CollisionFlagsBelow) != 0, c.grounded);
        EXPECT_NEAR(Feet(*cc).x, c.feet.x + c.motion.x, 0.01f) << "the whole move was made";
    }
}

}  // namespace
}  // namespace nftest
