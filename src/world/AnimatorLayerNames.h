#pragma once
// Layers of the player's animator controller.

#include <string_view>

struct AnimatorLayerNames {
    static constexpr std::string_view BaseLayer = "Default";
    static constexpr std::string_view PistolLayer = "PistolLayer";
    static constexpr std::string_view RifleLayer = "RifleLayer";
};
