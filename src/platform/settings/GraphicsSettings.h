#pragma once
// The player's graphics settings, the "graphics" section of the settings file.

#include <string>

namespace engine {

struct GraphicsSettings {
    // "off", "low" or "high" (see ShadowQuality).
    std::string shadows = "high";

    bool operator==(const GraphicsSettings&) const = default;

    template <class Fields>
    void Visit(Fields& f) {
        f.Choice("shadows", shadows, {"off", "low", "high"});
    }
};

}  // namespace engine
