/*
 * Holds the chosen shadow quality and describes it in Visit, which the settings file's reader and
 * writer both run through.
 */
#pragma once
// The player's graphics settings, the "graphics" section of the settings file.

#include "platform/core/SettingField.h"
#include "platform/render/ShadowQuality.h"

namespace engine {

struct GraphicsSettings {
    ShadowQuality shadows = ShadowQuality::High;

    bool operator==(const GraphicsSettings&) const = default;

    template <class Fields>
    void Visit(Fields& f) {
        // The reader casts the matched name's index to the enum and the writer indexes the names
        // by it, so kShadowQualityNames must follow the enumerators' order.
        f({.key = "shadows",
           .choices = kShadowQualityNames,
           .about = "`\"low\"`: the moon's or sun's shadow only, a 1024 map, 2x2 filter taps; "
                    "`\"high\"`: a 2048 map, 3x3 taps, and the flashlight's shadow too; "
                    "windowed runs only",
           .label = "settings.shadows",
           .group = "settings.display",
           .order = 36,
           .choiceLabels = "settings."},
          shadows);
    }
};

}  // namespace engine
