#pragma once
// The game's shared enumerations. Their values are stored as scene data (weapon, pool, enemy and
// pick-up kinds) and used as sound table keys, so every value is fixed and must never be
// renumbered. Prefixed enumerations are plain enums so that values compare and store as integers.
// What the game knows of each zombie kind and gun is a row of ZombieKinds and GunKinds; a new
// kind's value needs a row there, not an enumerator here.

#include <cstdint>
#include <string>
#include <string_view>

enum enemy_type : std::int32_t {
    enemy_type_zombie_weak = 0,
    enemy_type_zombie_strong = 1,
    enemy_type_zombie_tank = 2,
    enemy_type_zombie_boss = 3,  // counted by the kill statistics; no wave spawns it
    enemy_type_count = 4,
};

enum weapon_type : std::int32_t {
    weapon_type_pistol = 0,
    weapon_type_rifle = 1,
    weapon_type_shortgun = 2,
    weapon_type_gun_turret = 3,
};

enum simple_object_pool_type : std::int32_t {
    simple_object_pool_type_bullet_pistol = 0,
    simple_object_pool_type_bullet_rifle = 1,
    simple_object_pool_type_bullet_turret = 2,
    simple_object_pool_type_bullet_shortgun = 3,
    simple_object_pool_type_blood = 4,
    simple_object_pool_type_sound = 5,
};

enum backpack_element_type : std::int32_t {
    backpack_element_type_gold = 0,
    backpack_element_type_healpack = 1,
    backpack_element_type_count = 2,
};

// Keys ("SoundID") of the sound table; there is no value 0.
enum sound_type : std::int32_t {
    sound_type_wave_begin = 1,
    sound_type_wave_countdown = 2,
    sound_type_wave_go = 3,
    sound_type_day_break = 4,  // dawn
    sound_type_shop_open = 5,
};

// Scoped because its values carry no prefix; the values are not consecutive.
enum class input_action_state : std::int32_t {
    press = 0,
    hold = 5,
    release = 10,
};

enum actor_action_state : std::int32_t {
    actor_action_state_locomotion = 0,
    actor_action_state_dodge = 1,
    actor_action_state_jump = 2,
    actor_action_state_falling = 3,
    actor_action_state_land = 4,
};

enum ai_action_type : std::int32_t {
    ai_action_type_idle = 0,
    ai_action_type_patrol = 1,
    ai_action_type_chase = 2,
    ai_action_type_attack = 3,
    ai_action_type_damage = 4,
    ai_action_type_death = 5,
    ai_action_type_count = 6,
};

enum ai_action_state : std::int32_t {
    ai_action_state_running = 0,
    ai_action_state_stopped = 1,
};

enum day_time : std::int32_t {
    day_time_day = 0,
    day_time_night = 1,
};

enum wave_manager_state : std::int32_t {
    wave_manager_running = 0,
    wave_manager_pause = 1,
};

enum attack_helicopter_state : std::int32_t {
    attack_helicopter_state_waitting = 0,
    attack_helicopter_state_attack = 1,
};

// The value's identifier ("sound_type_wave_begin"), for the sound log line; a value without an
// identifier reads as its decimal number.
std::string ToString(sound_type value);
// The value's identifier, or empty for a value without one.
std::string_view Identifier(sound_type value);
