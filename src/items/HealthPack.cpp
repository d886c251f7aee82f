/*
 * Heals through the chain of world, player and blood; a gap anywhere in it leaves the use without
 * effect.
 */
#include "items/HealthPack.h"

#include "player/ActorBlood.h"
#include "player/Character.h"
#include "world/GameWorld.h"

HealthPack::HealthPack() {
    destroyTime = 15.0f;
}

void HealthPack::Reflect(engine::FieldVisitor& v) {
    // Without this call the inherited fields would not be visited.
    DropElement::Reflect(v);
    v("remedyValue", remedyValue);
}

void HealthPack::UseElement() {
    const GameWorld* world = GameWorld::Instance();
    const Character* player = world != nullptr ? world->player.Get() : nullptr;
    ActorBlood* blood = player != nullptr ? player->Blood() : nullptr;
    if (blood != nullptr) {
        blood->OnRemedy(remedyValue);
    }
}
