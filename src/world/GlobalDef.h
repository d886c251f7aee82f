#pragma once
// Typed constants of the movement code, input and target choice. Speeds in world units per
// second, gravity in world units per second squared.

#include <cstdint>

struct GlobalDef {
    static constexpr bool ENABLE_STICKJOY = true;  // read input from the on-screen sticks
    static constexpr std::int32_t INVALID_INT_VALUE = -1;
    static constexpr std::int32_t MAX_INT_VALUE = 9999999;  // also a squared-distance reach limit
    static constexpr std::int32_t ZERO_INT_VALUE = 0;
    static constexpr float ZERO_FLOAT_VALUE = 0.0f;
    static constexpr float WORLD_GRAVITY = 9.8f;
    static constexpr float ACTOR_MAX_FOWARD_SPEED = 1.0f;
    static constexpr float ACTOR_MOVE_SPEED = 4.0f;
    static constexpr float ACTOR_VAULT_SPEED = 4.0f;
    static constexpr float ACTOR_DODGE_SPEED = 6.0f;
    static constexpr float ACTOR_JUMP_SPEED = 24.0f;
    static constexpr float ACTOR_JUMP_SPEED_ACCEL = 18.0f;  // per-second slow-down of jump/dodge
    static constexpr float ACTOR_SWORD_ATTACKUP_SPEED = 16.2f;
    static constexpr float ACTOR_FOWARD_WALK_SPEED = 0.3f;
    static constexpr float ACTOR_QUICK_TURN_SPEED = 0.5f;
};
