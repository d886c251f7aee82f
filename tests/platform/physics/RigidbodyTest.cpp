// Rigid bodies: the force modes, gravity, moves made by code, continuous collision that
// keeps fast small bodies from passing through thin walls, and bodies back from a pool.

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Scene;
using engine::Vec3;

// A long box, so that its spin depends on how it is turned.
Rigidbody& AddBrick(Scene& s, Vec3 position) {
    auto& o = s.CreateObject("Brick");
    o.transform().SetPosition(position);
    o.AddComponent<engine::BoxCollider>().size = {0.8f, 0.2f, 0.3f};
    return o.AddComponent<Rigidbody>();
}

Rigidbody& AddBall(Scene& s, const char* name, Vec3 position, float radius, float mass) {
    auto& o = s.CreateObject(name);
    o.transform().SetPosition(position);
    o.AddComponent<engine::SphereCollider>().radius = radius;
    auto& body = o.AddComponent<Rigidbody>();
    body.mass = mass;
    return body;
}

TEST(RigidbodyTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one step for a force of 10 on mass 2
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f * 0.02f / 2.0f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2.0f},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        TestEngine t;
        Rigidbody* body = nullptr;
        t.LoadScene("Force", [&](Scene& s) { body = &AddBall(s, "Ball", {0, 0, 0}, 0.1f, 2.0f); });
        body->useGravity = false;
        body->AddForce({10, 0, 0}, c.mode);
        t.Step();
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        t.Step(4);
        // Continuous force acts for one step only: no further gain.
        EXPECT_NEAR(body->velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        EXPECT_NEAR(body->gameObject().transform().position().x, c.expected * 0.1f, 1e-3f);
    }
}

TEST(RigidbodyTest, BulletLaunchGivesSpeedOverMassTimesStep) {
    // The bullets' launch: force = direction * 100 in the continuous mode.
    TestEngine t;
    Rigidbody* body = nullptr;
    t.LoadScene("Launch", [&](Scene& s) { body = &AddBall(s, "Bullet", {0, 1, 0}, 0.05f, 0.05f); });
    body->SetVelocity({3, 3, 3});
    body->SetVelocity({0, 0, 0});
    body->AddForce(Vec3(0, 0, 1) * 100.0f);
    t.Step();
    EXPECT_NEAR(body->velocity().z, 100.0f * 0.02f / 0.05f, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-5f);
}

TEST(RigidbodyTest, GravityPullsUnlessSwitchedOffAndKinematicBodiesStayPut) {
    TestEngine t;
    Rigidbody* falling = nullptr;
    Rigidbody* floating = nullptr;
    Rigidbody* kinematic = nullptr;
    t.LoadScene("Gravity", [&](Scene& s) {
        falling = &AddBall(s, "Falling", {0, 100, 0}, 0.5f, 1.0f);
        floating = &AddBall(s, "Floating", {5, 100, 0}, 0.5f, 1.0f);
        floating->useGravity = false;
        kinematic = &AddBall(s, "Kinematic", {10, 100, 0}, 0.5f, 1.0f);
        kinematic->isKinematic = true;
    });
    t.Step(50);
    EXPECT_NEAR(falling->velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(floating->gameObject().transform().position().y, 100.0f, 1e-4f);
    EXPECT_NEAR(kinematic->gameObject().transform().position().y, 100.0f, 1e-4f);
}

TEST(RigidbodyTest, MovedByCodeTheBodyContinuesFromTheNewPlace) {
    TestEngine t;
    Rigidbody* body = nullptr;
    t.LoadScene("Teleport", [&](Scene& s) { body = &AddBall(s, "Ball", {0, 0, 0}, 0.1f, 1.0f); });
    body->useGravity = false;
    body->SetVelocity({1, 0, 0});
    t.Step(10);
    body->gameObject().transform().SetPosition({50, 5, 0});
    t.Step(10);
    const Vec3 p = body->gameObject().transform().position();
    EXPECT_NEAR(p.x, 50.2f, 1e-3f);
    EXPECT_NEAR(p.y, 5.0f, 1e-4f);
}

// A wall 0.2 units thick 5 units ahead (+Z) of a small bullet without gravity, whose
// contacts are logged.
struct Range {
    Rigidbody* bullet = nullptr;
    ContactRecorder* log = nullptr;
};

Range LoadRange(TestEngine& t) {
    Range range;
    t.LoadScene("Range", [&](Scene& s) {
        auto& wall = s.CreateObject("Wall");
        wall.transform().SetPosition({0, 1, 5});
        wall.AddComponent<engine::BoxCollider>().size = {6, 4, 0.2f};
        range.bullet = &AddBall(s, "Bullet", {0, 1, 0}, 0.05f, 0.05f);
        range.log = &range.bullet->gameObject().AddComponent<ContactRecorder>();
    });
    range.bullet->useGravity = false;
    return range;
}

TEST(RigidbodyTest, FastSmallBodiesDoNotPassThroughAThinWall) {
    for (float speed : {40.0f, 70.0f, 100.0f}) {
        TestEngine t;
        const Range range = LoadRange(t);
        Rigidbody* bullet = range.bullet;
        ContactRecorder* log = range.log;
        bullet->AddForce({0, 0, speed * 0.05f / 0.02f});
        t.Step(25);
        EXPECT_LT(bullet->gameObject().transform().position().z, 5.0f) << "speed " << speed;
        EXPECT_EQ(log->Count("hit Wall"), 1) << "speed " << speed;
    }
}

// A pooled bullet that hit a wall goes back to its pool and out again from far away in the
// same frame (as the guns re-fire): its next steps meet nothing, since it is nowhere near
// the wall any more.
TEST(RigidbodyTest, ABulletRefiredFromItsPoolMeetsNothingWhereItWas) {
    TestEngine t;
    const Range range = LoadRange(t);
    Rigidbody* bullet = range.bullet;
    ContactRecorder* log = range.log;
    for (int shot = 0; shot < 5; ++shot) {
        bullet->AddForce({0, 0, 40.0f * 0.05f / 0.02f});
        for (int i = 0; i < 30 && log->Count("hit Wall") == shot; ++i) {
            t.Step();
        }
        ASSERT_EQ(log->Count("hit Wall"), shot + 1) << "shot " << shot;
        // Back to the pool and out again at the muzzle, 20 units from the wall.
        engine::GameObject& o = bullet->gameObject();
        o.SetActive(false);
        o.transform().SetPosition({20.0f + static_cast<float>(shot), 1, 0});
        o.SetActive(true);
        bullet->SetVelocity({0, 0, 0});
        bullet->AddForce({40.0f * 0.05f / 0.02f, 0, 0});
        t.Step(3);
        EXPECT_EQ(log->Count("hit Wall"), shot + 1) << "shot " << shot << ": a hit where it was";
        EXPECT_GT(o.transform().position().x, 20.5f + static_cast<float>(shot));
        o.SetActive(false);
        o.transform().SetPosition({0, 1, 0});
        o.SetActive(true);
        bullet->SetVelocity({0, 0, 0});
    }
}

// A pooled bullet keeps its physics body while it is in the pool; out again it must move
// exactly as a body made new would, even after a spin, and follow a shape changed meanwhile.
TEST(RigidbodyTest, ABodyBackFromItsPoolMovesExactlyAsANewOne) {
    struct Run {
        std::vector<Vec3> positions;
        std::vector<Vec3> spins;
    };
    // The brick goes out, tumbles, goes back to the pool, and comes out again at the same
    // step either as itself or as a new brick in its place, turned the same way.
    auto run = [](bool pooled) {
        TestEngine t;
        Rigidbody* ball = nullptr;
        Scene* scene = nullptr;
        t.LoadScene("Pool", [&](Scene& s) {
            scene = &s;
            auto& floor = s.CreateObject("Floor");
            floor.transform().SetPosition({0, -0.5f, 0});
            floor.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
            auto& wall = s.CreateObject("Wall");
            wall.transform().SetPosition({8, 1, 0});
            wall.AddComponent<engine::BoxCollider>().size = {1, 2, 20};
            ball = &AddBrick(s, {0, 2, 0});
        });
        ball->SetVelocity({3, 0, 1});
        ball->SetAngularVelocity({2, 5, 1});
        t.Step(60);
        EXPECT_GT(glm::length(ball->angularVelocity()), 0.1f) << "it tumbles";
        ball->gameObject().SetActive(false);
        t.Step();
        const engine::Quat turned = engine::AngleAxis(30.0f, Vec3(0, 1, 0));
        if (pooled) {
            ball->gameObject().transform().SetPositionAndRotation({-2, 0.09f, 0}, turned);
            ball->gameObject().SetActive(true);
        } else {
            t->Destroy(ball->gameObject());
            ball = &AddBrick(*scene, {-2, 0.09f, 0});
            ball->gameObject().transform().SetRotation(turned);
        }
        ball->SetVelocity({0, 0, 0});
        ball->SetAngularVelocity({1, 3, 0});
        ball->AddForce({400, 0, 150});
        Run out;
        for (int i = 0; i < 120; ++i) {
            t.Step();
            out.positions.push_back(ball->gameObject().transform().position());
            out.spins.push_back(ball->angularVelocity());
        }
        return out;
    };
    const Run pooled = run(true);
    const Run fresh = run(false);
    EXPECT_GT(pooled.positions.back().x, 5.0f) << "it reached the wall";
    EXPECT_EQ(pooled.positions, fresh.positions);
    EXPECT_EQ(pooled.spins, fresh.spins);
}

TEST(RigidbodyTest, ABodyBackFromItsPoolTakesItsNewShapeAndGoesWhenDestroyed) {
    TestEngine t;
    Rigidbody* ball = nullptr;
    Rigidbody* other = nullptr;
    t.LoadScene("Pool", [&](Scene& s) {
        auto& floor = s.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<engine::BoxCollider>().size = {200, 1, 200};
        ball = &AddBall(s, "Ball", {0, 1, 0}, 0.2f, 1.0f);
        other = &AddBall(s, "Other", {5, 1, 0}, 0.2f, 1.0f);
    });
    t.Step(60);
    engine::GameObject& object = ball->gameObject();
    object.SetActive(false);
    object.GetComponent<engine::SphereCollider>()->radius = 0.6f;
    object.SetActive(true);
    t.Step(120);
    EXPECT_NEAR(object.transform().position().y, 0.6f, 0.02f) << "rests at its new size";
    object.SetActive(false);
    t->Destroy(object);
    t.Step(10);
    EXPECT_NEAR(other->gameObject().transform().position().y, 0.2f, 0.02f);
}

TEST(RigidbodyTest, LayersThatIgnoreEachOtherDoNotCollide) {
    // The broadphase parts a pair by the layers' collision matrix before anything else: a
    // layer changed in flight or a matrix changed at run time is seen by the next new pair.
    struct Case {
        const char* name;
        void (*change)(TestEngine& t, Rigidbody& bullet);
        bool passes;
    };
    const Case cases[] = {
        {"layers that ignore each other", [](TestEngine&, Rigidbody&) {}, true},
        {"the matrix now pairs them",
         [](TestEngine& t, Rigidbody&) {
             t->settings().SetLayersCollide(t->settings().NameToLayer("Death"),
                                            t->settings().NameToLayer("Bullet"), true);
         },
         false},
        {"the bullet moved to a layer that meets the corpse",
         [](TestEngine& t, Rigidbody& bullet) {
             bullet.gameObject().SetLayer(t->settings().NameToLayer("Default"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        Rigidbody* bullet = nullptr;
        t.LoadScene("Ghost", [&](Scene& s) {
            auto& corpse = s.CreateObject("Corpse");
            corpse.SetLayer(t->settings().NameToLayer("Death"));
            corpse.transform().SetPosition({0, 0, 3});
            corpse.AddComponent<engine::BoxCollider>().size = {2, 2, 0.5f};
            bullet = &AddBall(s, "Bullet", {0, 0, 0}, 0.05f, 0.05f);
            bullet->gameObject().SetLayer(t->settings().NameToLayer("Bullet"));
        });
        bullet->useGravity = false;
        t.Step();  // in the broadphase with its first layer
        c.change(t, *bullet);
        bullet->SetVelocity({0, 0, 50});
        t.Step(10);
        EXPECT_EQ(bullet->gameObject().transform().position().z > 5.0f, c.passes);
    }
}

}  // namespace
}  // namespace nftest
