#pragma once
// The player's interface settings, the "ui" section of the settings file.

#include <optional>
#include <string>

namespace engine {

struct UiSettings {
    // Multiplies every screen-space canvas's scale, 0.75 to 2; unset, it follows the
    // display's DPI (96 dpi = 1).
    std::optional<float> scale;
    // The language of the game's texts: "en", "zh", or "auto" (the system's LANG when it
    // names one of them, else English).
    std::string language = "auto";

    bool operator==(const UiSettings&) const = default;

    template <class Fields>
    void Visit(Fields& f) {
        f.OptionalFloat("scale", scale, 0.75f, 2.0f);
        f.Choice("language", language, {"auto", "en", "zh"});
    }
};

}  // namespace engine
