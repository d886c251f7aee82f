// Rigid bodies: the force modes, gravity, moves made by code, and continuous collision that
// keeps fast small bodies from passing through thin walls.

#include <gtest/gtest.h>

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

TEST(RigidbodyTest, FastSmallBodiesDoNotPassThroughAThinWall) {
    for (float speed : {40.0f, 70.0f, 100.0f}) {
        TestEngine t;
        Rigidbody* bullet = nullptr;
        ContactRecorder* log = nullptr;
        t.LoadScene("Tunnel", [&](Scene& s) {
            auto& wall = s.CreateObject("Wall");
            wall.transform().SetPosition({0, 1, 5});
            wall.AddComponent<engine::BoxCollider>().size = {6, 4, 0.2f};
            bullet = &AddBall(s, "Bullet", {0, 1, 0}, 0.05f, 0.05f);
            log = &bullet->gameObject().AddComponent<ContactRecorder>();
        });
        bullet->useGravity = false;
        bullet->AddForce({0, 0, speed * 0.05f / 0.02f});
        t.Step(25);
        EXPECT_LT(bullet->gameObject().transform().position().z, 5.0f) << "speed " << speed;
        EXPECT_EQ(log->Count("hit Wall"), 1) << "speed " << speed;
    }
}

TEST(RigidbodyTest, LayersThatIgnoreEachOtherDoNotCollide) {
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
    bullet->SetVelocity({0, 0, 50});
    t.Step(10);
    EXPECT_GT(bullet->gameObject().transform().position().z, 5.0f);
}

}  // namespace
}  // namespace nftest
