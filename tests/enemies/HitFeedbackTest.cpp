// A zombie's feedback on its real templates: the hit flash (timing, exact restore, hits
// during a flash, far zombies) and the fading body before its removal (timing, restore when
// the object goes inactive).

#include <gtest/gtest.h>

#include <vector>

#include "enemies/AiController.h"
#include "enemies/BodyFade.h"
#include "enemies/HitFlash.h"
#include "platform/core/SceneFile.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// One zombie of a template in an empty scene; its meshes' materials as they were made.
class HitFeedbackTest : public ::testing::Test {
  protected:
    void Spawn(const char* path = "prefabs/enemies/ZombieWeak") {
        t.LoadScene("Feedback", [](engine::Scene&) {});
        auto prefab = t->resources().Load<engine::Prefab>(path);
        ASSERT_NE(prefab, nullptr);
        zombie = &t->Instantiate(prefab->root());
        ai = zombie->GetComponent<AiController>();
        flash = zombie->GetComponent<HitFlash>();
        fade = zombie->GetComponent<BodyFade>();
        ASSERT_TRUE(ai != nullptr && flash != nullptr && fade != nullptr);
        meshes = zombie->GetComponentsInChildren<engine::MeshRenderer>(true);
        ASSERT_FALSE(meshes.empty());
        for (const engine::MeshRenderer* mesh : meshes) {
            made.push_back(mesh->material);
        }
        t.Step(1, kDt);
    }

    // Every mesh's material equals the one it was made with.
    void ExpectMade(const char* when) {
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            const engine::Material& m = meshes[i]->material;
            EXPECT_EQ(m.emissive, made[i].emissive) << when << ", mesh " << i;
            EXPECT_EQ(m.color, made[i].color) << when << ", mesh " << i;
            EXPECT_EQ(m.transparent, made[i].transparent) << when << ", mesh " << i;
        }
    }

    // The glow above each mesh's own emissive, in the red channel, averaged.
    float Glow() const {
        float sum = 0.0f;
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            sum += meshes[i]->material.emissive.r - made[i].emissive.r;
        }
        return sum / static_cast<float>(meshes.size());
    }

    // Frames until the flash is over, at most `limit`.
    int FramesToRestore(int limit = 60) {
        int frames = 0;
        while (flash->IsFlashing() && frames < limit) {
            t.Step(1, kDt);
            ++frames;
        }
        return frames;
    }

    TestEngine t;
    engine::GameObject* zombie = nullptr;
    AiController* ai = nullptr;
    HitFlash* flash = nullptr;
    BodyFade* fade = nullptr;
    std::vector<engine::MeshRenderer*> meshes;
    std::vector<engine::Material> made;
};

TEST_F(HitFeedbackTest, ABulletFlashesEveryMeshWhiteHotAndRestoresItExactly) {
    Spawn();
    EXPECT_FALSE(flash->IsEnabled()) << "an idle zombie runs no flash";
    ai->OnAttackedByBullet();
    for (const engine::MeshRenderer* mesh : meshes) {
        EXPECT_EQ(mesh->material.emissive.r, flash->flashColor.r);
        EXPECT_EQ(mesh->material.emissive.b, flash->flashColor.b);
    }
    // It fades: each frame glows less than the one before, and it ends within its duration.
    float last = Glow();
    int frames = 0;
    while (flash->IsFlashing() && frames < 60) {
        t.Step(1, kDt);
        ++frames;
        if (flash->IsFlashing()) {
            EXPECT_LT(Glow(), last) << "frame " << frames;
            last = Glow();
        }
    }
    EXPECT_GE(frames * kDt, 0.08f);
    EXPECT_LE(frames * kDt, 0.12f + kDt);
    ExpectMade("after the flash");
    EXPECT_FALSE(flash->IsEnabled()) << "it switches itself off again";
}

TEST_F(HitFeedbackTest, AHitDuringAFlashRestartsItAndTheOwnColoursStillComeBack) {
    Spawn("prefabs/enemies/ZombieTank");  // enough blood for three hits
    ai->OnAttackedByBullet();
    t.Step(3, kDt);
    ASSERT_TRUE(flash->IsFlashing());
    ASSERT_LT(Glow(), 0.9f * (flash->flashColor.r - made[0].emissive.r));
    ai->OnAttackedByBullet();
    EXPECT_EQ(meshes[0]->material.emissive.r, flash->flashColor.r) << "back to full";
    // The whole duration again from the second hit, not what was left of the first.
    const int frames = FramesToRestore();
    EXPECT_GE(frames * kDt, 0.08f);
    ExpectMade("after two overlapping flashes");

    // Hidden mid-flash (pooled, deactivated): the colours come back at once.
    ai->OnAttackedByBullet();
    zombie->SetActive(false);
    ExpectMade("deactivated during a flash");
    EXPECT_FALSE(flash->IsFlashing());
    ai->OnAttackedByBullet();  // while inactive: nothing to show
    zombie->SetActive(true);
    ExpectMade("reactivated");
}

TEST_F(HitFeedbackTest, AFarZombieFlashesForTheSameTime) {
    Spawn();
    // A camera looking away and the player far: the zombie steps only every few frames,
    // but its flash counts every frame.
    auto& camera = t.scene().CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0, 2, 100});
    camera.AddComponent<engine::Camera>();
    auto& player = t.scene().CreateObject("Player");
    player.SetTag("Player");
    player.transform().SetPosition({0, 0, 150});
    t.Step(30, kDt);
    ai->OnAttackedByBullet();
    t.Step(2, kDt);
    ASSERT_FALSE(ai->IsDetailed());
    const int frames = FramesToRestore() + 2;
    EXPECT_LE(frames * kDt, 0.12f + kDt);
    ExpectMade("after a far zombie's flash");
}

TEST_F(HitFeedbackTest, TheBodyFadesOutDuringItsLastSecondAndIsRestoredWhenHidden) {
    Spawn();
    ai->deathDelayRemvoveTime = 3.0f;
    while (!ai->IsDeath()) {
        ai->OnAttackedByBullet();
    }
    t.Step(1, kDt);
    ASSERT_TRUE(fade->IsEnabled());
    // Whole until the fade starts (the hit flash has long gone by then).
    t.Step(static_cast<int>((3.0f - fade->fadeTime - 0.1f) / kDt), kDt);
    ExpectMade("before the fade");
    EXPECT_EQ(fade->Alpha(), 1.0f);

    // Half-way through the fade: every mesh is transparent at about half its alpha.
    t.Step(static_cast<int>((0.1f + 0.5f * fade->fadeTime) / kDt), kDt);
    EXPECT_NEAR(fade->Alpha(), 0.5f, 0.05f);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        EXPECT_TRUE(meshes[i]->material.transparent) << i;
        EXPECT_NEAR(meshes[i]->material.color.a, 0.5f * made[i].color.a, 0.05f) << i;
        EXPECT_EQ(meshes[i]->material.color.r, made[i].color.r) << "only the alpha changes";
        EXPECT_NEAR(meshes[i]->material.emissive.r, 0.5f * made[i].emissive.r, 0.05f)
            << "the glow dims with it";
    }
    // Deactivated (a pool taking the body back): the materials are as made.
    zombie->SetActive(false);
    ExpectMade("deactivated during the fade");
    zombie->SetActive(true);

    // Back in the scene it fades on, to nothing just as the body is removed.
    float lowest = 1.0f;
    const engine::Ref<engine::GameObject> body(zombie);
    for (int i = 0; i < 40 && body; ++i) {
        lowest = std::min(lowest, meshes[0]->material.color.a);
        t.Step(1, kDt);
    }
    EXPECT_FALSE(body) << "removed after deathDelayRemvoveTime";
    EXPECT_LT(lowest, 0.1f * made[0].color.a);
}

}  // namespace
}  // namespace nftest
