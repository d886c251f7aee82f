/*
 * Gives code one shared spelling of each layer name; every value equals its identifier, and a
 * layer renamed in the project settings needs the same change here.
 */
#pragma once
// Physics layer names, as listed in the project settings.

#include <string_view>

struct LayerNames {
    static constexpr std::string_view Default = "Default";
    static constexpr std::string_view Obstacle = "Obstacle";
    static constexpr std::string_view Bullet = "Bullet";
    static constexpr std::string_view Moveable = "Moveable";
    static constexpr std::string_view Death = "Death";
    static constexpr std::string_view Terrain = "Terrain";
    static constexpr std::string_view Wall = "Wall";
};
