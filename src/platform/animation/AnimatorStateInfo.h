#pragma once
// What an animator layer is playing: the state's names, how far it has run and its length.
// The names point into the animator's controller and stay valid while the animator lives.

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string_view fullPath;   // "Base Layer.Locomotion", "RifleLayer.Aim"
    std::string_view shortName;  // "Locomotion"
    // Seconds played / length: grows past 1 (2.5 is halfway through the third loop).
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one run through the state at speed 1
    float speed = 1.0f;
    bool loop = false;

    // True for the full path or the short name of the state.
    bool IsName(std::string_view name) const;
};

}  // namespace engine
