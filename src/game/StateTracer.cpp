/*
 * Samples the player at a frame interval and emits one flat trace record. The late-frame hook goes
 * from the game world to the player and on to its parts. Without a world or player no record is
 * written, while a missing part only gives its field a fallback value, so the set of fields stays
 * the same.
 */
#include "game/StateTracer.h"

#include "enemies/AiController.h"
#include "items/Backpack.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Trace.h"
#include "player/ActorBlood.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "waves/WaveManager.h"
#include "world/GameWorld.h"
#include "world/GunKinds.h"

void StateTracer::Reflect(engine::FieldVisitor& v) {
    // At least 1, since OnLateFrame takes the frame count modulo this value.
    v("interval", interval, {.min = 1});
}

namespace {

// The backpack's gold count; 0 without a backpack.
int Chips(const GameWorld& world) {
    const Backpack* backpack = world.backpack.Get();
    return backpack != nullptr ? backpack->GetElementCount(backpack_element_type_gold) : 0;
}

}  // namespace

void StateTracer::OnLateFrame() {
    // With the default interval of 30, frames 30, 60 and 90 pass this test and frame 31 does not.
    if (!engine::Trace::Enabled() || engine().time().frameCount % interval != 0) {
        return;
    }
    const GameWorld* world = GameWorld::Instance();
    const Character* player = world != nullptr ? world->player.Get() : nullptr;
    if (player == nullptr) {
        return;
    }
    const ActorBlood* blood = player->Blood();
    const Weapon* weapon = player->CurrentWeapon();
    const Quorvel::Blackboard* board = player->BBoard();
    // The HUD shows a gun's ammunition as unlimited (the pistol's): -1.
    int clip = 0;
    // Without a weapon the clip stays 0, the same as an empty clip; the weapon field, -1 in that
    // case, tells the two apart.
    if (weapon != nullptr) {
        clip = GunKinds::IsUnlimited(weapon->weaponType) ? -1 : weapon->weaponClip.LeftBullet();
    }
    engine::Trace::Emit(
        engine::TraceRecord{"state"}
            .Add("position", player->transform().position())
            .Add("forward", player->transform().forward())
            .Add("blood", blood != nullptr ? blood->CurBlood() : 0)
            .Add("weapon", weapon != nullptr ? static_cast<int>(weapon->weaponType) : -1)
            .Add("movement", board != nullptr ? static_cast<int>(board->actorState) : -1)
            .Add("clip", clip)
            .Add("zombies", AiController::CountLiving(gameObject().scene()))
            .Add("night", world->waveManager ? world->waveManager->NightNumber() : 0)
            .Add("chips", Chips(*world)));
}
