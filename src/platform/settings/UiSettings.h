#pragma once
// The player's interface settings, the "ui" section of the settings file.

#include <optional>
#include <string>

#include "platform/core/SettingField.h"
#include "platform/ui/Texts.h"

namespace engine {

// The UI scale in use now (Settings::UiScale), and the language "auto" gives now (Texts).
SettingFollowed FollowedUiScale(Engine& engine);
SettingFollowed FollowedLanguage(Engine& engine);

struct UiSettings {
    // Multiplies every screen-space canvas's scale, 0.75 to 2; unset, it follows the
    // display's DPI (96 dpi = 1).
    std::optional<float> scale;
    // The language of the game's texts: one of Texts::kLanguages, or "auto" (the system's LANG
    // when it names one of them, else the first).
    std::string language = Texts::kSystem;

    bool operator==(const UiSettings&) const = default;

    template <class Fields>
    void Visit(Fields& f) {
        f({.key = "scale",
           .low = 0.75f,
           .high = 2,
           .about = "multiplies every screen canvas as far as the layout fits (a canvas keeps at "
                    "least 600 units across its shorter side); absent, it follows the display's "
                    "DPI (96 dpi = 1)",
           .label = "settings.ui_scale",
           .group = "settings.display",
           .order = 33,
           .step = 0.05f,
           .shown = SettingShown::Times,
           .follows = FollowedUiScale},
          scale);
        f({.key = "language",
           .choices = Texts::kLanguageChoices,
           .firstOffered = 1,
           .about = "the texts' language; `\"auto\"` follows the system's `LANG` when it names a "
                    "language the game has, else English",
           .label = "settings.language",
           .group = "settings.display",
           .order = 37,
           .choiceLabels = "language.",
           .follows = FollowedLanguage},
          language);
    }
};

}  // namespace engine
