/*
 * Gives navigation tests a ready scene and an agent whose straight way to the far side is blocked.
 * SetUp builds both before each test body, which may add more agents through AddAgent and measure
 * progress with Where and Flat.
 */
#pragma once
// The floor the agent and flow-steering tests walk on: 20 x 20 metres centred on the origin,
// a wall across the middle (x in [-6, 6], z = 0), one agent at (0, 0, -5).

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "support/TestEngine.h"

namespace nftest {

using engine::NavMeshAgent;
using engine::Scene;
using engine::Vec3;

// Ignores height: from (0, 1, 0) to (3, 0, 4) is 5.
inline float Flat(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

class WalledFloorTest : public ::testing::Test {
  protected:
    // The terrain extends from its corner, the box from its centre: 12 wide at x = 0 leaves a 4 m
    // gap at either end.
    void SetUp() override {
        t.LoadScene("Nav", [this](Scene& s) {
            auto& ground = s.CreateObject("Ground");
            ground.transform().SetPosition({-10, 0, -10});
            ground.AddComponent<engine::TerrainCollider>().size = {20, 1, 20};
            auto& wall = s.CreateObject("Wall");
            wall.transform().SetPosition({0, 1, 0});
            wall.AddComponent<engine::BoxCollider>().size = {12, 2, 0.5f};
            agent = &AddAgent(s, "Zombie", {0, 0, -5});
        });
    }
    NavMeshAgent& AddAgent(Scene& s, const char* name, Vec3 at) {
        auto& o = s.CreateObject(name);
        o.transform().SetPosition(at);
        auto& a = o.AddComponent<NavMeshAgent>();
        a.speed = 4.0f;
        a.acceleration = 20.0f;
        a.radius = 0.4f;
        return a;
    }
    Vec3 Where(const NavMeshAgent& a) { return a.transform().position(); }

    TestEngine t;
    // Borrowed from the scene, and null until SetUp has run.
    NavMeshAgent* agent = nullptr;
};

}  // namespace nftest
