/*
 * Runs a pick-up from its start to its collection. OnStart books the timed removal, OnFrame pulls
 * it along, and the player's touch ends it. The player and the backpack are looked up through
 * GameWorld::Instance at each use, and a missing one is skipped.
 */
#include "items/DropElement.h"

#include <algorithm>

#include "items/Backpack.h"
#include "platform/core/Engine.h"
#include "platform/core/Trace.h"
#include "platform/physics/Collider.h"
#include "player/Character.h"
#include "world/GameWorld.h"
#include "world/TagDef.h"

void DropElement::Reflect(engine::FieldVisitor& v) {
    v("elementType", elementType);
    v("collectUse", collectUse);
    v("autoCollect", autoCollect);
    v("destroyTime", destroyTime, {.min = 0});
}

void DropElement::OnStart() {
    engine().Destroy(gameObject(), destroyTime);
}

void DropElement::OnFrame() {
    CheckAutoCollect();
}

void DropElement::CheckAutoCollect() {
    if (!autoCollect) {
        return;
    }
    const GameWorld* world = GameWorld::Instance();
    const Character* player = world != nullptr ? world->player.Get() : nullptr;
    if (player == nullptr) {
        return;
    }
    // At 60 frames per second t is about 3 / 60 = 0.05, a twentieth of the gap; a frame longer
    // than a third of a second clamps to 1 and lands on the player, not past.
    const float t = std::clamp(engine().time().deltaTime * kGlideRate, 0.0f, 1.0f);
    const engine::Vec3 p = transform().position();
    const engine::Vec3 q = player->transform().position();
    transform().SetPosition(p + (q - p) * t);
}

void DropElement::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(TagDef::Player)) {
        return;
    }
    engine().Destroy(gameObject());
    if (collectUse) {
        UseElement();
    } else if (GameWorld* world = GameWorld::Instance(); world != nullptr && world->backpack) {
        world->backpack->AddElement(elementType, 1);
    }
    // Emitted last, so the count includes the item just stored.
    EmitPickupTrace();
}

void DropElement::EmitPickupTrace() const {
    if (!engine::Trace::Enabled()) {
        return;
    }
    const GameWorld* world = GameWorld::Instance();
    const Backpack* backpack = world != nullptr ? world->backpack.Get() : nullptr;
    engine::Trace::Emit(
        engine::TraceRecord{"pickup"}
            .Add("element", static_cast<int>(elementType))
            .Add("count", backpack != nullptr ? backpack->GetElementCount(elementType) : 0));
}
