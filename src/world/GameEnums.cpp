/*
 * Turns sound kinds into text: Identifier returns views of string literals, and ToString copies
 * such a view or falls back to the number.
 */
#include "world/GameEnums.h"

std::string_view Identifier(sound_type value) {
    switch (value) {
        case sound_type_wave_begin:
            return "sound_type_wave_begin";
        case sound_type_wave_countdown:
            return "sound_type_wave_countdown";
        case sound_type_wave_go:
            return "sound_type_wave_go";
        case sound_type_day_break:
            return "sound_type_day_break";
        case sound_type_shop_open:
            return "sound_type_shop_open";
    }
    // Reached by a value no case names, such as 0, for which ToString then gives "0".
    return {};
}

std::string ToString(sound_type value) {
    const std::string_view identifier = Identifier(value);
    return identifier.empty() ? std::to_string(static_cast<std::int32_t>(value))
                              : std::string(identifier);
}
