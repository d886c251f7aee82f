#pragma once
// The player's volumes, the "audio" section of the settings file.

namespace engine {

struct AudioSettings {
    float masterVolume = 1.0f;   // 0 to 1, every sound
    float effectsVolume = 1.0f;  // 0 to 1, sources of the Effects category on top

    bool operator==(const AudioSettings&) const = default;

    template <class Fields>
    void Visit(Fields& f) {
        f.Float("masterVolume", masterVolume, 0.0f, 1.0f);
        f.Float("effectsVolume", effectsVolume, 0.0f, 1.0f);
    }
};

}  // namespace engine
