/*
 * Hands the clip to the world at the pick-up's position when the player enters; without a world
 * nothing is played.
 */
#include "items/PickupSound.h"

#include "platform/physics/Collider.h"
#include "world/GameWorld.h"
#include "world/TagDef.h"

void PickupSound::Reflect(engine::FieldVisitor& v) {
    v("clip", clip);
}

void PickupSound::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(TagDef::Player)) {
        return;
    }
    if (GameWorld* world = GameWorld::Instance()) {
        world->PlaySound(transform().position(), clip);
    }
}
