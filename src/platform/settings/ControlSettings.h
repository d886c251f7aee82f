#pragma once
// The player's controls, the "controls" section of the settings file: keys per input action
// (overriding the project settings' keys), the gamepad dead zone and the on-screen sticks'
// size and opacity.

#include <string>
#include <vector>

#include "platform/core/SettingField.h"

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
        // The screen gives the bindings rows of their own, one per input action.
        f({.key = "keys",
           .about = "action name to a key name or a list of them (`\"Fire\": [\"F\"]`); actions "
                    "left out keep the keys of `assets/ProjectSettings.json`"},
          keys);
        f({.key = "deadZone",
           .low = 0.05f,
           .high = 0.6f,
           .about = "gamepad sticks, of their travel",
           .label = "settings.dead_zone",
           .group = "settings.controls",
           .order = 42,
           .step = 0.05f},
          deadZone);
        f({.key = "stickSize",
           .low = 0.6f,
           .high = 1.5f,
           .about = "the on-screen sticks' area, times the layout's",
           .label = "settings.stick_size",
           .group = "settings.controls",
           .order = 40,
           .step = 0.05f},
          stickSize);
        f({.key = "stickOpacity",
           .low = 0.2f,
           .high = 1,
           .about = "the on-screen sticks' opacity",
           .label = "settings.stick_opacity",
           .group = "settings.controls",
           .order = 41,
           .step = 0.05f},
          stickOpacity);
    }
};

}  // namespace engine
