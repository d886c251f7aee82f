#pragma once
// The player's controls, the "controls" section of the settings file: keys per input action
// (overriding the project settings' keys), the gamepad dead zone and the on-screen sticks'
// size and opacity.

#include <string>
#include <vector>

namespace engine {

// The keys of one input action, by SDL key name ("Fire": ["F"]).
struct ActionBinding {
    std::string action;
    std::vector<std::string> keys;

    bool operator==(const ActionBinding&) const = default;
};

struct ControlSettings {
    // Actions not listed keep the project's keys; one key belongs to one action at most.
    std::vector<ActionBinding> keys;
    float deadZone = 0.2f;      // gamepad sticks, 0.05 to 0.6 of their travel
    float stickSize = 1.0f;     // on-screen sticks' area, 0.6 to 1.5 times the layout's
    float stickOpacity = 1.0f;  // 0.2 to 1

    bool operator==(const ControlSettings&) const = default;

    template <class Fields>
    void Visit(Fields& f) {
        f.Keys("keys", keys);
        f.Float("deadZone", deadZone, 0.05f, 0.6f);
        f.Float("stickSize", stickSize, 0.6f, 1.5f);
        f.Float("stickOpacity", stickOpacity, 0.2f, 1.0f);
    }
};

}  // namespace engine
