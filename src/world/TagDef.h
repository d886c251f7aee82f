#pragma once
// Scene object tags; the literals match the tags authored in the scenes and project settings.

#include <string_view>

struct TagDef {
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view Enemy = "Enemy";
    static constexpr std::string_view Flashlight = "Flashlight";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view VaultObject = "VaultObject";
};
