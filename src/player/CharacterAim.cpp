/*
 * Every frame copies the aim stick into the shoot direction of the world's player, reached through
 * GameWorld and not through this object. A missing or barely moved stick writes zero, which frees
 * the facing for auto-aim or movement.
 */
#include "player/CharacterAim.h"

#include "platform/input/Joystick.h"
#include "player/Blackboard.h"
#include "player/Character.h"
#include "world/GameWorld.h"

void CharacterAim::OnCreate() {
    character = GetComponent<Character>();
}

void CharacterAim::OnFrame() {
    GameWorld* world = GameWorld::Instance();
    if (world == nullptr || !world->player || world->player->BBoard() == nullptr) {
        return;
    }
    const engine::Vec2 d = world->aimstick ? world->aimstick->Direction() : engine::Vec2(0.0f);
    // Compares squared lengths: (0.5, 0.2) gives 0.29 and is ignored, (0.5, 0.3) gives 0.34 and
    // aims.
    const engine::Vec3 shoot =
        d.x * d.x + d.y * d.y > 0.3f ? engine::Vec3(d.x, 0.0f, d.y) : engine::Vec3(0.0f);
    world->player->BBoard()->ChangeShootDir(shoot);
}
