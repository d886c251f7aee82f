// The three zombie templates load, carry a complete zombie and differ as their kinds should;
// the game scene's waves clone them under spawn points, out of sight of the start.

#include <gtest/gtest.h>

#include <algorithm>

#include "ZombieRig.h"
#include "enemies/ZombieSpawnPoint.h"
#include "platform/core/SceneFile.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

struct Kind {
    const char* path;
    enemy_type type;
};
// The order matters: the comparisons after the loop take index 0 as the weakest and 2 as the
// strongest.
constexpr Kind kKinds[] = {{"prefabs/enemies/ZombieWeak", enemy_type_zombie_weak},
                           {"prefabs/enemies/ZombieStrong", enemy_type_zombie_strong},
                           {"prefabs/enemies/ZombieTank", enemy_type_zombie_tank}};

// One pass over the kinds checks each clone by itself and notes its blood and shoulder width; the
// kinds are compared after the loop. A failed `ASSERT` leaves the test, so the comparisons run
// only when all three values are there.
TEST(ZombieTemplates, EachCarriesACompleteZombie) {
    TestEngine t;
    t.LoadScene("Templates", [](engine::Scene&) {});
    std::vector<float> blood;
    std::vector<float> shoulders;  // width in the world: the silhouettes grow with the kind
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.path);
        auto prefab = t->resources().Load<engine::Prefab>(kind.path);
        ASSERT_NE(prefab, nullptr);
        engine::GameObject& z = t->Instantiate(prefab->root());
        EXPECT_TRUE(z.CompareTag("Enemy"));
        EXPECT_EQ(z.layer(), t->settings().NameToLayer("Moveable"));
        const AiController* ai = z.GetComponent<AiController>();
        ASSERT_NE(ai, nullptr);
        EXPECT_TRUE(ai->animator && ai->characterController && ai->enemySense && ai->actorMouth);
        EXPECT_NE(ai->animator->controller, nullptr);
        // Counted through the common base class, so a missing or doubled action shows without
        // naming each one.
        EXPECT_EQ(z.GetComponents<AiActionBase>().size(), 6u);
        EXPECT_NE(z.GetComponent<engine::NavMeshAgent>(), nullptr);
        EXPECT_EQ(z.GetComponent<EnemyInfo>()->enemyType, kind.type);
        EXPECT_TRUE(ai->actorMouth->audioSource);
        EXPECT_EQ(ai->actorMouth->deathSpeeks.size(), 3u);
        // Compares the resolved masks, so the order in which a template lists its layers does not
        // matter.
        EXPECT_EQ(z.GetComponent<AiActionPatrol>()->obstacleLayers.Value(),
                  t->settings().GetMask({"Obstacle", "Wall"}));
        // The paths start at the animator's own object. A renamed or moved pivot would no longer
        // be found, and the message says which one.
        for (const char* pivot :
             {"Hips", "Hips/Body", "Hips/Body/Head", "Hips/Body/ArmL", "Hips/Body/ArmR",
              "Hips/Body/ArmL/ForearmL", "Hips/Body/ArmR/ForearmR", "Hips/LegL", "Hips/LegR",
              "Hips/LegL/ShinL", "Hips/LegR/ShinR"}) {
            EXPECT_NE(ai->animator->transform().Find(pivot), nullptr) << pivot;
        }
        // Thousands are drawn: a modest number of parts, and eyes that glow in the dark.
        const auto meshes = z.GetComponentsInChildren<engine::MeshRenderer>();
        EXPECT_LE(meshes.size(), 14u);
        EXPECT_TRUE(std::any_of(meshes.begin(), meshes.end(), [](const engine::MeshRenderer* m) {
            // Red and green are added, so red, green or yellow eyes pass, while a purely blue glow
            // does not.
            return m->material.emissive.r + m->material.emissive.g > 0.5f;
        }));
        blood.push_back(ai->blood);
        const engine::Transform& model = ai->animator->transform();
        // The distance between the arm pivots stands for the width. It is taken in world space, so
        // a scaled-up model counts as broader.
        shoulders.push_back(engine::Magnitude(model.Find("Hips/Body/ArmL")->position() -
                                              model.Find("Hips/Body/ArmR")->position()));
    }
    EXPECT_LT(blood[0], blood[1]);
    EXPECT_LT(blood[1], blood[2]);
    // Being a little wider is not enough: a width of 0.5 asks for more than 0.7 in the next kind.
    EXPECT_LT(shoulders[0] * 1.4f, shoulders[1]) << "the walker is thin, the brute broad";
    EXPECT_LT(shoulders[1] * 1.4f, shoulders[2]) << "the tank is huge";
}

TEST(ZombieTemplates, GameSceneWavesCloneZombiesUnderSpawnPointsOutOfSight) {
    TestEngine t;
    t->LoadSceneNow("GameScene");
    EXPECT_TRUE(t.scene().ObjectsWithTag("Enemy").empty()) << "no zombie is placed by hand";
    // A second of setup and six of preparation, then the first night spawns.
    t.Step(8 * 60, 1.0f / 60.0f);
    int zombies = 0;
    int spawnPoints = 0;
    for (engine::GameObject* z : t.scene().ObjectsWithTag("Enemy")) {
        ++zombies;
        // Must hold before the next line goes through the parent.
        ASSERT_NE(z->transform().parent(), nullptr) << z->name;
        EXPECT_NE(z->transform().parent()->gameObject().GetComponent<ZombieSpawnPoint>(), nullptr);
        const engine::Vec3 p = z->transform().position();
        // Squared distance from the world's origin along the ground, height left out: (9, 8) gives
        // 145 and passes the limit of 144, (8, 8) gives 128 and fails.
        EXPECT_GT(p.x * p.x + p.z * p.z, 12.0f * 12.0f) << z->name;
    }
    for (const auto& o : t.scene().objects()) {
        spawnPoints += o->GetComponent<ZombieSpawnPoint>() != nullptr ? 1 : 0;
    }
    // Without these lower bounds the loops above would also pass in a scene where nothing had
    // spawned.
    EXPECT_GE(zombies, 3);
    EXPECT_GE(spawnPoints, 6);
}

}  // namespace
}  // namespace nftest
