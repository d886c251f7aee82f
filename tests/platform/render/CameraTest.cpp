// Camera math (world to screen, left-handed world on a right-handed GL) and finding the main
// camera by its tag.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::Camera;
using engine::Vec3;

TEST(CameraTest, WorldPointsLandWhereTheCameraSeesThem) {
    TestEngine t;
    Camera* camera = nullptr;
    t.LoadScene("CameraMath",
                [&](engine::Scene& s) { camera = &s.CreateObject("Eye").AddComponent<Camera>(); });
    const struct {
        Vec3 cameraEuler;
        Vec3 world;
        int screenX;  // -1 left of centre, 0 centre, +1 right
        int screenY;  // -1 below, 0 centre, +1 above
        float depth;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 5}, 0, 0, 5.0f},
        {{0, 0, 0}, {1, 0, 5}, 1, 0, 5.0f},  // +X is to the right looking along +Z
        {{0, 0, 0}, {0, 1, 5}, 0, 1, 5.0f},  // +Y is up
        {{0, 0, 0}, {-1, -1, 5}, -1, -1, 5.0f},
        {{0, 90, 0}, {5, 0, -1}, 1, 0, 5.0f},  // looking along +X, -Z is to the right
        {{0, 90, 0}, {5, 0, 1}, -1, 0, 5.0f},
        {{90, 0, 0}, {0, -5, 1}, 0, 1, 5.0f},  // looking down, +Z is up on the screen
        {{0, 0, 0}, {0, 0, -3}, 0, 0, -3.0f},  // behind the camera: negative depth
    };
    for (const auto& c : cases) {
        camera->transform().SetEulerAngles(c.cameraEuler);
        const Vec3 p = camera->WorldToScreenPoint(c.world, 800, 600);
        SCOPED_TRACE(testing::Message()
                     << "camera " << c.cameraEuler.x << "," << c.cameraEuler.y << " point "
                     << c.world.x << "," << c.world.y << "," << c.world.z);
        EXPECT_NEAR(p.z, c.depth, 1e-4f);
        if (c.depth < 0.0f) {
            continue;
        }
        const auto side = [](float v, float centre) {
            return v > centre + 1.0f ? 1 : v < centre - 1.0f ? -1 : 0;
        };
        EXPECT_EQ(side(p.x, 400.0f), c.screenX) << p.x;
        EXPECT_EQ(side(p.y, 300.0f), c.screenY) << p.y;
    }
}

TEST(CameraTest, TheFieldOfViewSpansTheScreenHeight) {
    TestEngine t;
    Camera* camera = nullptr;
    t.LoadScene("CameraFov", [&](engine::Scene& s) {
        camera = &s.CreateObject("Eye").AddComponent<Camera>();
        camera->fieldOfView = 90.0f;
    });
    // At 90 degrees a point 1 up at distance 1 is on the top edge; on a square screen the
    // same holds sideways.
    const Vec3 top = camera->WorldToScreenPoint({0, 1, 1}, 600, 600);
    EXPECT_NEAR(top.y, 600.0f, 0.01f);
    const Vec3 right = camera->WorldToScreenPoint({1, 0, 1}, 600, 600);
    EXPECT_NEAR(right.x, 600.0f, 0.01f);
    // The engine's screen is used without a size (1280x720 headless).
    const Vec3 centre = camera->WorldToScreenPoint({0, 0, 4});
    EXPECT_NEAR(centre.x, 640.0f, 0.01f);
    EXPECT_NEAR(centre.y, 360.0f, 0.01f);
}

TEST(CameraTest, MainIsTheEnabledCameraOnAnActiveObjectTaggedMainCamera) {
    TestEngine t;
    Camera* untagged = nullptr;
    Camera* disabled = nullptr;
    Camera* main = nullptr;
    engine::GameObject* mainObject = nullptr;
    t.LoadScene("Cameras", [&](engine::Scene& s) {
        untagged = &s.CreateObject("Untagged").AddComponent<Camera>();
        auto& off = s.CreateObject("Disabled");
        off.SetTag("MainCamera");
        disabled = &off.AddComponent<Camera>();
        disabled->SetEnabled(false);
        mainObject = &s.CreateObject("Main");
        mainObject->SetTag("MainCamera");
        main = &mainObject->AddComponent<Camera>();
    });
    EXPECT_EQ(Camera::Main(*t), main);
    mainObject->SetActive(false);
    EXPECT_EQ(Camera::Main(*t), nullptr);
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Main(*t), disabled);
    (void)untagged;
}

TEST(CameraTest, ClipPlanesMustBeOrdered) {
    Camera camera;
    camera.nearClipPlane = 10.0f;
    camera.farClipPlane = 5.0f;
    EXPECT_NE(camera.Validate(), "");
    camera.farClipPlane = 50.0f;
    EXPECT_EQ(camera.Validate(), "");
}

}  // namespace
}  // namespace nftest
