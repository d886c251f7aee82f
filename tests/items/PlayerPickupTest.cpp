// The real soldier template against pick-ups: only its character controller collects (its
// 9 m auto-aim trigger sphere does not), and the state trace reports the chips it holds.

#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "game/StateTracer.h"
#include "items/Backpack.h"
#include "platform/core/SceneFile.h"
#include "platform/core/Trace.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "support/TestEngine.h"
#include "world/GameWorld.h"

namespace nftest {
namespace {

// Places the soldier template, a gold chip 5 units away and a ground box in a small scene, then
// checks when the chip reaches the backpack. SetUp builds the scene and fetches the player and the
// Backpack, which the GameWorld refers to by its file id 3. The test first lets time pass with the
// player where it stands, then walks it onto the chip, while a trace sink records the chip counts.
class PlayerPickupTest : public ::testing::Test {
  public:
    void SetUp() override {
        t.LoadScene("Soldier", [this](engine::Scene& s) {
            engine::GameObject& ground = s.CreateObject("Ground");
            ground.SetLayer(t->settings().NameToLayer("Terrain"));
            // Half the box's height of 1 below zero, so a box centred on the object has its top at
            // y = 0.
            ground.transform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<engine::BoxCollider>().size = {100, 1, 100};
            engine::SceneFile::LoadInto(s, "Soldier.json", R"({"objects": [
              {"id": 1, "template": "prefabs/player/Soldier"},
              {"id": 2, "name": "GameWorld", "components": [
                {"type": "GameWorld", "backpack": 3},
                {"type": "StateTracer", "interval": 1}]},
              {"id": 3, "name": "Backpack", "components": [{"type": "Backpack"}]},
              {"id": 4, "template": "prefabs/items/GoldChip", "position": [0, 0, 5]}]})",
                                        {t->resources(), t->components(), t->settings()});
        });
        player = t.scene().FindWithTag("Player");
        ASSERT_NE(player, nullptr);
        backpack = t.scene().FindObjectOfType<Backpack>();
        ASSERT_NE(backpack, nullptr);
    }

    TestEngine t;
    engine::GameObject* player = nullptr;
    Backpack* backpack = nullptr;
};

TEST_F(PlayerPickupTest, OnlyTheCharacterControllerCollectsAndTheStateTraceCountsChips) {
    std::vector<int> chips;
    // Added before the first step so that the count of 0 is seen; it holds a reference to the
    // local vector, so it has to go before the test returns.
    const int sink = engine::Trace::AddSink([&](const engine::TraceRecord& r) {
        for (const auto& [key, value] : r.fields) {
            if (r.type == "state" && key == "chips") {
                chips.push_back(std::get<int>(value));
            }
        }
    });
    t.Step(5);
    EXPECT_EQ(backpack->GetElementCount(backpack_element_type_gold), 0)
        << "inside the auto-aim sphere only";
    auto* controller = player->GetComponent<engine::CharacterController>();
    for (int i = 0; i < 10; ++i) {
        // Ten moves of 0.5 add up to 5, the chip's z, and the step after each lets the scene run
        // between moves.
        controller->Move({0, -0.01f, 0.5f});
        t.Step();
    }
    engine::Trace::RemoveSink(sink);
    EXPECT_EQ(backpack->GetElementCount(backpack_element_type_gold), 1);
    ASSERT_FALSE(chips.empty());
    EXPECT_EQ(chips.front(), 0);
    EXPECT_EQ(chips.back(), 1);
}

}  // namespace
}  // namespace nftest
