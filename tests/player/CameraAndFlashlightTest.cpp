// Camera follow blends and the flashlight's light-off areas.

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/VolumetricBeam.h"
#include "player/FlashLight.h"
#include "player/FlashLightLightoffArea.h"
#include "player/SimpleCameraFollow.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::Vec3;

// Runs the follow camera and the light-off areas in small scenes of their own, without the player
// rig. The camera tests move a target and read where the camera stands one frame later. The
// flashlight tests carry a torch through two overlapping trigger boxes and read whether its light
// and beam are enabled. In both, a new position takes effect only through the steps that follow
// it.
TEST(CameraFollowTest, CoversFrameTimeTimesSpeedOfTheRemainingDistance) {
    struct Case {
        float speed;
        float dt;
        float expectedX;  // after one frame, target moved from 0 to 10 with offset (0, 5, -5)
    };
    // The share covered is speed times frame time, capped at 1: 10 * 0.02 = 0.2 of the 10 units
    // gives 2, 10 * 0.1 = 1 gives all 10, 10 * 0.2 = 2 is cut to 1 and does not overshoot, and
    // speed 0 gives 0.
    for (const Case c : {Case{10.0f, 0.02f, 2.0f}, Case{10.0f, 0.1f, 10.0f},
                         Case{10.0f, 0.2f, 10.0f}, Case{0.0f, 0.02f, 0.0f}}) {
        TestEngine t;
        engine::GameObject* target = nullptr;
        SimpleCameraFollow* follow = nullptr;
        t.LoadScene("Follow", [&](engine::Scene& s) {
            target = &s.CreateObject("Player");
            auto& camera = s.CreateObject("Camera");
            camera.transform().SetPosition({0, 5, -5});
            camera.transform().SetRotation(engine::FromEuler({45, 0, 0}));
            follow = &camera.AddComponent<SimpleCameraFollow>();
            follow->followTarget = target;
            follow->followSpeed = c.speed;
        });
        t.Step(1, c.dt);  // first activation captures the offset
        EXPECT_EQ(follow->PosOffset(), Vec3(0, 5, -5));
        // The target may move only after the first step: moved earlier, its 10 units would become
        // part of the captured offset and the camera would have nothing to catch up.
        target->transform().SetPosition({10, 0, 0});
        t.Step(1, c.dt);
        EXPECT_NEAR(follow->transform().position().x, c.expectedX, 1e-4f) << c.speed << " " << c.dt;
        EXPECT_NEAR(engine::Angle(follow->transform().rotation(), engine::FromEuler({45, 0, 0})),
                    0.0f, 1e-3f)
            << "never rotates";
    }
}

TEST(CameraFollowTest, WithoutATargetTheCameraStays) {
    TestEngine t;
    SimpleCameraFollow* follow = nullptr;
    t.LoadScene("NoTarget", [&](engine::Scene& s) {
        auto& camera = s.CreateObject("Camera");
        camera.transform().SetPosition({1, 2, 3});
        follow = &camera.AddComponent<SimpleCameraFollow>();
    });
    t.Step(10);
    EXPECT_EQ(follow->transform().position(), Vec3(1, 2, 3));
}

class LightoffTest : public ::testing::Test {
  protected:
    void SetUp() override {
        t.LoadScene("Lightoff", [&](engine::Scene& s) {
            auto area = [&](const char* name, Vec3 at) {
                auto& object = s.CreateObject(name);
                object.transform().SetPosition(at);
                auto& box = object.AddComponent<engine::BoxCollider>();
                box.size = {4, 4, 4};
                box.isTrigger = true;
                object.AddComponent<FlashLightLightoffArea>();
            };
            area("AreaA", {0, 0, 0});
            // With a size of 4, A spans x from -2 to 2 and B from 1 to 5.
            area("AreaB", {3, 0, 0});  // overlaps A between x = 1 and 2
            torch = &s.CreateObject("Flashlight");
            torch->SetTag("Flashlight");
            // Starts outside both boxes, so that the first move into A is a real entry.
            torch->transform().SetPosition({-10, 0, 0});
            torch->AddComponent<engine::SphereCollider>().radius = 0.2f;
            // Kinematic, so the torch stays where the test puts it instead of falling.
            torch->AddComponent<engine::Rigidbody>().isKinematic = true;
            light = &torch->AddComponent<engine::Light>();
            light->SetType(engine::LightType::Spot);
            beam = &torch->AddComponent<engine::VolumetricBeam>();
            flashlight = &torch->AddComponent<Quorvel::FlashLight>();
        });
    }
    // Steps after placing the torch, so that the physics can notice the new overlap and the areas
    // can react before the test looks.
    void MoveTo(Vec3 at) {
        torch->transform().SetPosition(at);
        t.Step(2);
    }

    TestEngine t;
    engine::GameObject* torch = nullptr;
    engine::Light* light = nullptr;
    engine::VolumetricBeam* beam = nullptr;
    Quorvel::FlashLight* flashlight = nullptr;
};

TEST_F(LightoffTest, EnteringTurnsOffAndLeavingTurnsOnEvenInsideAnotherArea) {
    // The fixture never assigns these two references: the flashlight has found the components on
    // its own object.
    EXPECT_EQ(flashlight->spotLight.Get(), light);
    EXPECT_EQ(flashlight->lightBeam.Get(), beam);
    MoveTo({0, 0, 0});
    EXPECT_FALSE(light->IsEnabled());
    EXPECT_FALSE(beam->IsEnabled());
    MoveTo({1.5f, 0, 0});  // inside both
    EXPECT_FALSE(light->IsEnabled());
    MoveTo({4, 0, 0});  // left A, still inside B
    EXPECT_TRUE(light->IsEnabled()) << "leaving one area lights it again";
    EXPECT_TRUE(beam->IsEnabled());
}

TEST_F(LightoffTest, OtherTagsAreIgnored) {
    // The tag changes while the torch is still outside, so the entry itself happens under the
    // wrong tag.
    torch->SetTag("Untagged");
    MoveTo({0, 0, 0});
    EXPECT_TRUE(light->IsEnabled());
}

}  // namespace
}  // namespace nftest
