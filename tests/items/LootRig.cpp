/*
 * Builds the scene that the loot tests share and offers the few actions they repeat. Load puts the
 * player rig in first, adds objects from scene text, then looks up the loot components and hands
 * them to the game world. The remaining helpers work on that scene, so Load has to come before
 * them.
 */
#include "LootRig.h"

#include "platform/core/SceneFile.h"

namespace nftest {

std::string LootRig::DefaultObjects() {
    return R"({"objects": [
      {"id": 1, "name": "Loot", "components": [
        {"type": "Backpack"},
        {"type": "KillStatistics"},
        {"type": "DropManager", "dropElementList": [{"template": "prefabs/items/GoldChip"},
                                                    {"template": "prefabs/items/HealthPack"}]}
      ]}]})";
}

void LootRig::Load(const std::string& sceneJson) {
    t.LoadScene("Loot", [this, sceneJson](engine::Scene& s) {
        rig.Build(s);
        engine::SceneFile::LoadInto(s, "Loot.json", sceneJson,
                                    {t->resources(), t->components(), t->settings()});
    });
    // Scene text without a "Loot" object leaves the pointers as they were, which after a first
    // load means null.
    if (engine::GameObject* loot = t.scene().Find("Loot")) {
        backpack = loot->GetComponent<Backpack>();
        kills = loot->GetComponent<KillStatistics>();
        drops = loot->GetComponent<DropManager>();
    }
    rig.world->backpack = backpack;
    rig.world->killStatistics = kills;
}

std::vector<DropElement*> LootRig::Pickups() const {
    std::vector<DropElement*> found;
    for (const auto& object : rig.root->scene().objects()) {
        DropElement* element = object->GetComponent<DropElement>();
        // Inactive objects are skipped, and so are those already marked for destruction but still
        // listed in the scene.
        if (element != nullptr && object->activeInHierarchy() && !object->IsDestroying()) {
            found.push_back(element);
        }
    }
    return found;
}

void LootRig::WalkPlayerTo(engine::Vec3 to, int frames) {
    const engine::Vec3 from = rig.root->transform().position();
    // Split evenly: 6 units over 30 frames is 0.2 a frame.
    const engine::Vec3 step = (to - from) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        // The slight downward push keeps the controller in contact with the ground.
        rig.controller->Move(step + engine::Vec3(0.0f, -0.01f, 0.0f));
        t.Step();
    }
}

engine::CharacterController& LootRig::Zombie(engine::Vec3 at) {
    engine::GameObject& zombie = t.scene().CreateObject("Zombie");
    zombie.SetTag("Enemy");
    zombie.transform().SetPosition(at);
    auto& controller = zombie.AddComponent<engine::CharacterController>();
    controller.center = {0, 1, 0};
    return controller;
}

}  // namespace nftest
