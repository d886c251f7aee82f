// Drawing components as data (no renderer headless): trails and their clearing, bursts that
// replay on activation, lines in local or world space, light-intensity tweens, gizmo records,
// scene validation, and the demo scene loading headless.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneFile.h"
#include "platform/render/GizmoDrawer.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

using engine::Vec3;

TEST(TrailRendererTest, RecordsMovementAndForgetsOldPoints) {
    TestEngine t;
    engine::TrailRenderer* trail = nullptr;
    t.LoadScene("Trail", [&](engine::Scene& s) {
        trail = &s.CreateObject("Bullet").AddComponent<engine::TrailRenderer>();
        trail->time = 0.1f;
        trail->minVertexDistance = 0.5f;
    });
    t.Step();
    // The first step records the starting place even though nothing has moved.
    ASSERT_EQ(trail->positionCount(), 1);
    trail->transform().SetPosition({0, 0, 0.3f});  // closer than minVertexDistance
    t.Step();
    EXPECT_EQ(trail->positionCount(), 1);
    trail->transform().SetPosition({0, 0, 1});
    // The distance is measured from the last recorded point, z = 0, not from the skipped 0.3, so
    // this step adds z = 1.
    t.Step();
    trail->transform().SetPosition({0, 0, 2});
    t.Step();
    // A step is 0.02 s, so the point at z = 0 is three steps or 0.06 s old here, still within the
    // trail's 0.1 s.
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->points().back().position, Vec3(0, 0, 2));
    t.Step(5);  // 0.1 s later the old points are gone; the resting object keeps one
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->points()[0].position, Vec3(0, 0, 2));
    EXPECT_EQ(engine::Renderer::Find(*t), nullptr);  // headless: plain data
}

TEST(TrailRendererTest, AReusedBulletStartsItsTrailWhereItIsShot) {
    // A pool hands out a bullet by activating it at its old place; the weapon then moves it
    // to the muzzle. The trail must start at the muzzle.
    TestEngine t;
    engine::TrailRenderer* trail = nullptr;
    t.LoadScene("Pool", [&](engine::Scene& s) {
        auto& bullet = s.CreateObject("Bullet");
        bullet.transform().SetPosition({10, 0, 10});
        trail = &bullet.AddComponent<engine::TrailRenderer>();
    });
    // Lets the trail record the old place, so that there is something for Clear to remove.
    t.Step(3);
    ASSERT_GT(trail->positionCount(), 0);
    engine::GameObject& bullet = trail->gameObject();
    bullet.SetActive(false);  // back in the pool
    // Clearing must work on an inactive object, since that is the state a pooled bullet is in.
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    bullet.SetActive(true);                     // fetched...
    bullet.transform().SetPosition({0, 1, 0});  // ...and shot from the muzzle
    // Points are taken during the step, not on activation, so the move in between is seen first.
    // Recording on activation would leave (10, 0, 10) as the first point and draw a streak from
    // there to the muzzle.
    t.Step();
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->points()[0].position, Vec3(0, 1, 0));
}

TEST(ParticleBurstTest, ReplaysOnEveryActivationWithoutTouchingTheGameRandom) {
    TestEngine t;
    // Never steps or plays anything. Its random generator is the yardstick for the comparison
    // below, which relies on both engines starting from the same seed.
    TestEngine reference;
    engine::ParticleBurst* burst = nullptr;
    t.LoadScene("Flash", [&](engine::Scene& s) {
        auto& flash = s.CreateObject("Muzzle Flash");
        flash.transform().SetPosition({1, 2, 3});
        flash.transform().SetEulerAngles({0, 90, 0});  // pointing along +X
        burst = &flash.AddComponent<engine::ParticleBurst>();
        burst->count = 50;
        burst->spreadAngle = 30.0f;
        burst->lifetime = 0.1f;
    });
    // Already played before any step: activation at scene load starts the burst, after the
    // callback has set its fields, as the 50 particles show.
    EXPECT_EQ(burst->playCount(), 1);
    EXPECT_TRUE(burst->IsPlaying());
    ASSERT_EQ(burst->particles().size(), 50u);
    // The particles carry a world-space origin, and spreadAngle is the largest angle from the
    // forward axis, not the full width of the cone. The small slack absorbs rounding in the angle.
    for (const auto& p : burst->particles()) {
        EXPECT_EQ(p.origin, Vec3(1, 2, 3));
        EXPECT_LE(engine::Angle(p.velocity, Vec3(1, 0, 0)), 30.0f + 1e-3f);
    }
    // A copy, not a reference: the replay below replaces the particles, and the old velocities are
    // needed for comparison.
    const auto first = burst->particles();
    // Six steps are 0.12 s, just past the lifetime of 0.1 s.
    t.Step(6);
    EXPECT_FALSE(burst->IsPlaying());
    burst->gameObject().SetActive(false);
    burst->gameObject().SetActive(true);
    EXPECT_EQ(burst->playCount(), 2);
    EXPECT_TRUE(burst->IsPlaying());
    EXPECT_NE(burst->particles()[0].velocity, first[0].velocity);  // a fresh burst
    // The game's random sequence is the same as in an engine that never played an effect.
    EXPECT_EQ(t->random().Range(0, 1000000), reference->random().Range(0, 1000000));

    // With the flag off, reactivation leaves the count at 2, while an explicit Play still raises
    // it to 3.
    burst->playOnEnable = false;
    burst->gameObject().SetActive(false);
    burst->gameObject().SetActive(true);
    EXPECT_EQ(burst->playCount(), 2);
    burst->Play();
    EXPECT_EQ(burst->playCount(), 3);
}

TEST(LineRendererTest, PointsInLocalSpaceMoveWithTheObject) {
    TestEngine t;
    engine::LineRenderer* line = nullptr;
    t.LoadScene("Laser", [&](engine::Scene& s) {
        auto& gun = s.CreateObject("Gun");
        gun.transform().SetPosition({1, 0, 0});
        gun.transform().SetEulerAngles({0, 90, 0});
        line = &gun.AddComponent<engine::LineRenderer>();
    });
    line->useWorldSpace = false;
    // Index 1 can be set without a SetPositionCount call because a new line already has two
    // points, the first at zero.
    line->SetPosition(1, Vec3(0, 0, 1) * 12.0f);  // the laser's length, along local forward
    const auto world = line->WorldPositions();
    ASSERT_EQ(world.size(), 2u);
    EXPECT_NEAR(glm::distance(world[0], Vec3(1, 0, 0)), 0.0f, 1e-5f);
    // The yaw of 90 degrees turns local +Z into world +X, so 12 units forward from x = 1 end at x
    // = 13.
    EXPECT_NEAR(glm::distance(world[1], Vec3(13, 0, 0)), 0.0f, 1e-4f);
    line->useWorldSpace = true;
    // Switching the space does not convert the stored points: the same (0, 0, 12) is now read as a
    // world position, ignoring the object's place and rotation.
    EXPECT_EQ(line->WorldPositions()[1], Vec3(0, 0, 12));
    line->SetPositionCount(3);
    // Growing keeps the existing points and adds zeros at the end.
    EXPECT_EQ(line->GetPosition(2), Vec3(0.0f));
    line->SetPositionCount(1);
    EXPECT_EQ(line->positionCount(), 1);
}

TEST(LightTest, IntensityTweensFromItsCurrentValueAndStopsWithTheLight) {
    TestEngine t;
    engine::Light* sun = nullptr;
    t.LoadScene("Sun", [&](engine::Scene& s) {
        sun = &s.CreateObject("Sun").AddComponent<engine::Light>();
        sun->SetType(engine::LightType::Directional);
        sun->intensity = 0.8f;
    });
    EXPECT_EQ(sun->type(), engine::LightType::Directional);
    sun->TweenIntensity(0.0f, 1.0f);
    t.Step();  // a tween starts on the next frame
    t.Step(25);
    // 25 steps of 0.02 s are half of the one-second tween, so 0.8 has fallen to 0.4. One step
    // changes the intensity by 0.016, so the tolerance allows for about one frame either way.
    EXPECT_NEAR(sun->intensity, 0.4f, 0.02f);
    t.Step(25);
    // The tween must land exactly on its target, with no rounding left over from the steps.
    EXPECT_FLOAT_EQ(sun->intensity, 0.0f);

    sun->TweenIntensity(1.0f, 6.0f);
    t.Step(10);
    // Only about 0.2 s of the 6 s have passed, so the tween is still running when its light goes
    // away. There is no value left to compare; the test holds if the following steps run through.
    t->Destroy(sun->gameObject());
    t.Step(10);  // no write to a destroyed light
    SUCCEED();
}

TEST(GizmoDrawerTest, AxesAreRedGreenBlueAndKeepTheColour) {
    engine::GizmoDrawer gizmos;
    gizmos.color = {0.5f, 0.5f, 0.5f, 1.0f};
    gizmos.DrawAxes({0, 0, 0}, engine::AngleAxis(90.0f, engine::Up()), 2.0f);
    // The order is fixed: right, up, forward. The yaw of 90 degrees takes +X to -Z and +Z to +X,
    // and the length of 2 scales both.
    ASSERT_EQ(gizmos.lines().size(), 3u);
    EXPECT_EQ(gizmos.lines()[0].color, (engine::Color{1, 0, 0, 1}));
    EXPECT_NEAR(glm::distance(gizmos.lines()[0].to, Vec3(0, 0, -2)), 0.0f, 1e-5f);  // right
    EXPECT_NEAR(glm::distance(gizmos.lines()[2].to, Vec3(2, 0, 0)), 0.0f, 1e-5f);   // forward
    // DrawAxes draws in its own three colours, yet the caller's current colour must survive the
    // call.
    EXPECT_EQ(gizmos.color, (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    gizmos.DrawWireSphere({0, 1, 0}, 0.5f);
    EXPECT_TRUE(gizmos.spheres()[0].wire);
    // Clear has to empty both kinds of record, so a sphere was added beside the lines.
    gizmos.Clear();
    EXPECT_TRUE(gizmos.lines().empty());
    EXPECT_TRUE(gizmos.spheres().empty());
}

TEST(RenderSceneFileTest, UnknownMeshesAndLightTypesAreRefusedNamingThePath) {
    TestEngine t;
    // The messages are compared whole, so adding a mesh or light type to the lists they print
    // means changing these rows too.
    const struct {
        const char* component;
        const char* error;
    } cases[] = {
        {R"({"type": "MeshRenderer", "mesh": "Cube"})",
         "Bad.json: /objects/0/components/0: unknown mesh \"Cube\" (expected Box, Sphere, "
         "Capsule, Cylinder, Plane or Cone)"},
        {R"({"type": "Light", "lightType": "Area"})",
         "Bad.json: /objects/0/components/0: unknown lightType \"Area\" (expected Directional, "
         "Spot or Point)"},
    };
    for (const auto& c : cases) {
        // Each component is wrapped in the smallest valid scene. Being the first component of the
        // first object, it is reported as /objects/0/components/0.
        const std::string text =
            std::string(R"({"objects": [{"id": 1, "name": "Thing", "components": [)") +
            c.component + "]}]}";
        // A new scene for each case, so that whatever a refused load leaves behind cannot affect
        // the next one.
        engine::Scene scene("Bad", nullptr);
        try {
            engine::SceneFile::LoadInto(scene, "Bad.json", text,
                                        {t->resources(), t->components(), t->settings()});
            ADD_FAILURE() << c.component;
        } catch (const engine::SceneLoadError& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

TEST(RenderSceneFileTest, AMissingModelIsOneLineAndABoxStandsIn) {
    TestEngine t;
    engine::RegisterRenderAssets(t->resources());
    const std::string text = R"({"objects": [{"id": 1, "name": "Statue", "components": [)"
                             R"({"type": "MeshRenderer", "model": "models/NoSuchModel"}]}]})";
    engine::Scene scene("Statue", nullptr);
    engine::LogCapture log;
    engine::SceneFile::LoadInto(scene, "Statue.json", text,
                                {t->resources(), t->components(), t->settings()});
    // ObjLoader::Load stays silent about a missing file and returns null, so this single line has
    // to come from the scene loading. A second message would mean that both report it.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("models/NoSuchModel"), std::string::npos) << log.errors[0];
    const auto* renderer = scene.objects()[0]->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // Unlike a broken file, whose placeholder box is returned as the model, a missing one leaves
    // the model null and the primitive mesh name supplies the box.
    EXPECT_EQ(renderer->model, nullptr);
    EXPECT_EQ(renderer->mesh, "Box");
}

TEST(RenderSceneFileTest, TheDemoSceneRunsHeadless) {
    TestEngine t;
    engine::RegisterRenderAssets(t->resources());
    engine::LogCapture log;
    t->LoadSceneNow("RenderDemo");
    t.Step(30);
    // The streamed part is evaluated only when the expectation fails, and then the list has at
    // least one entry, so indexing it is valid.
    EXPECT_TRUE(log.errors.empty()) << log.errors[0];
    int zombies = 0;
    for (const auto& object : t.scene().objects()) {
        if (object->name == "Zombie") {
            ++zombies;
            const auto* r = object->GetComponent<engine::MeshRenderer>();
            ASSERT_NE(r, nullptr);
            // A broken model file would also give a non-null model, but it would have logged an
            // error, which the check above rules out.
            EXPECT_NE(r->model, nullptr);
        }
    }
    // The count also guards the loop: if no object had this name, the checks inside would pass
    // without running.
    EXPECT_EQ(zombies, 300);
}

}  // namespace
}  // namespace nftest
