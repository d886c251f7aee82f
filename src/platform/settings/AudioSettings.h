#pragma once
// The player's volumes, the "audio" section of the settings file.

#include "platform/core/SettingField.h"

namespace engine {

struct AudioSettings {
    float masterVolume = 1.0f;   // 0 to 1, every sound
    float effectsVolume = 1.0f;  // 0 to 1, sources of the Effects category on top

    bool operator==(const AudioSettings&) const = default;

    template <class Fields>
    void Visit(Fields& f) {
        f({.key = "masterVolume",
           .low = 0,
           .high = 1,
           .about = "every sound",
           .label = "settings.master_volume",
           .group = "settings.audio",
           .order = 20,
           .step = 0.05f,
           .live = true},
          masterVolume);
        f({.key = "effectsVolume",
           .low = 0,
           .high = 1,
           .about = "every sound source of the effects category (shots, voices, the rotor, UI "
                    "clicks); music follows the master volume only",
           .label = "settings.effects_volume",
           .group = "settings.audio",
           .order = 21,
           .step = 0.05f,
           .live = true},
          effectsVolume);
    }
};

}  // namespace engine
